// Finding the compiler's first error in a build log: GCC's and Clang's
// "file:line:col: error: message" lines, then anything that says error.
#include "live/ofLiveCompilerError.h"

#include <cctype>
#include <sstream>

namespace {

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

// "file:line: message" when line is "file:line[:col]: [fatal ]error: message".
bool compilerError(const std::string& line, std::string& out) {
    static const char* const kMarkers[] = {": fatal error: ", ": error: "};
    for (const char* marker : kMarkers) {
        const size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        std::string head = line.substr(0, at);
        size_t colon = head.rfind(':');
        if (colon == std::string::npos || !allDigits(head.substr(colon + 1))) return false;
        std::string number = head.substr(colon + 1);
        head.erase(colon);
        // With a column, the number before it is the line.
        colon = head.rfind(':');
        if (colon != std::string::npos && allDigits(head.substr(colon + 1))) {
            number = head.substr(colon + 1);
            head.erase(colon);
        }
        if (head.empty()) return false;
        const size_t slash = head.rfind('/');
        if (slash != std::string::npos) head.erase(0, slash + 1);
        out = head;
        out += ':';
        out += number;
        out += ": ";
        out += line.substr(at + std::char_traits<char>::length(marker));
        return true;
    }
    return false;
}

}  // namespace

std::string ofLiveFirstError(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    std::string firstErrorLine;
    std::string firstLine;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string found;
        if (compilerError(line, found)) return found;
        if (firstErrorLine.empty() && line.find("error") != std::string::npos) firstErrorLine = line;
        if (firstLine.empty() && !line.empty()) firstLine = line;
    }
    return firstErrorLine.empty() ? firstLine : firstErrorLine;
}
