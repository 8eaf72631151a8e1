// The ordered call log shared by wrappers and recording apps.

#include "tests/support/callLog.h"

namespace {
// Never destroyed: exit handlers and static destructors still log into it.
std::vector<std::string>& storage() {
    static auto* log = new std::vector<std::string>;
    return *log;
}
}  // namespace

namespace callLog {

void add(const std::string& entry) {
    storage().push_back(entry);
}

const std::vector<std::string>& entries() {
    return storage();
}

std::string joined() {
    std::string out;
    for (const std::string& e : storage()) {
        if (!out.empty()) out += ' ';
        out += e;
    }
    return out;
}

void clear() {
    storage().clear();
}

}  // namespace callLog
