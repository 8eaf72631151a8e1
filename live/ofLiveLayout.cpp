// Reading the sketch class's layout with pahole -E (members of member types
// expanded, so a changed type inside a member shows too). Initial values are
// not in the debug information, so changing one keeps the layout.
#include "live/ofLiveLayout.h"

#include <cstdlib>
#include <sstream>

#include "live/ofLiveProcess.h"

namespace {

// Whether the line ends in pahole's placement comment, "/* offset size */"
// or, for a bit field, "/* offset: bit size */".
bool placed(const std::string& line) {
    const size_t end = line.find_last_not_of(" \t");
    if (end == std::string::npos || end < 1 || line.compare(end - 1, 2, "*/") != 0) return false;
    const size_t open = line.rfind("/*", end - 1);
    if (open == std::string::npos) return false;
    std::string inner = line.substr(open + 2, end - 1 - (open + 2));
    for (char& c : inner) {
        if (c == ':') c = ' ';
    }
    std::istringstream words(inner);
    std::string word;
    int numbers = 0;
    while (words >> word) {
        if (word.find_first_not_of("0123456789") != std::string::npos) return false;
        numbers++;
    }
    return numbers == 2 || numbers == 3;
}

}  // namespace

ofLiveLayout ofLiveParseLayout(const std::string& listing) {
    // Kept: the class's first line (its bases), every line that ends in an
    // offset and a size (data members, bases, members of member types) and
    // the size lines. Dropped: member functions and virtual tables, which
    // the object's bytes do not hold.
    static const char kSize[] = "/* size: ";
    ofLiveLayout layout;
    std::istringstream lines(listing);
    std::string line;
    std::string kept;
    size_t size = 0;
    bool first = true;
    while (std::getline(lines, line)) {
        const size_t sizeAt = line.find(kSize);
        if (first) {
            first = false;
            kept += line + "\n";
        } else if (placed(line)) {
            kept += line + "\n";
            if (line.find("_vptr") != std::string::npos) layout.vtablePointers++;
        } else if (sizeAt != std::string::npos) {
            // The class's own size comes last: member types print theirs first.
            size = static_cast<size_t>(std::strtoul(line.c_str() + sizeAt + sizeof(kSize) - 1, nullptr, 10));
            kept += line + "\n";
        }
    }
    if (size == 0) return ofLiveLayout();
    layout.text = kept;
    layout.size = size;
    return layout;
}

ofLiveLayout ofLiveReadLayout(const std::string& path, const std::string& className, std::string& error,
                              ofLiveCancel* cancel) {
    const std::vector<std::string> argv = {"pahole", "-E", "-C", className, path};
    ofLiveProcessResult r = ofLiveRunProcess(argv, cancel);
    if (r.status != 0) {
        error = "pahole failed (status " + std::to_string(r.status) + "): " + r.output;
        return ofLiveLayout();
    }
    ofLiveLayout layout = ofLiveParseLayout(r.output);
    if (!layout.known()) error = "pahole found no class " + className + " in " + path;
    return layout;
}
