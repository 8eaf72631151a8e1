// Reading the sketch class's layout with pahole -E (members of member types
// expanded, so a changed type inside a member shows too). Initial values are
// not in the debug information, so changing one keeps the layout.
#include "live/ofLiveLayout.h"

#include <regex>
#include <sstream>

#include "live/ofLiveProcess.h"

ofLiveLayout ofLiveParseLayout(const std::string& listing) {
    // Kept: the class's first line (its bases), every line that ends in an
    // offset and a size (data members, bases, members of member types) and
    // the size lines. Dropped: member functions and virtual tables, which
    // the object's bytes do not hold.
    static const std::regex placed(R"(/\*\s+\d+(:\s*\d+)?\s+\d+\s+\*/\s*$)");
    static const std::regex sizeLine(R"(/\* size: (\d+),)");
    ofLiveLayout layout;
    std::istringstream lines(listing);
    std::string line;
    std::string kept;
    size_t size = 0;
    bool first = true;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (first) {
            first = false;
            kept += line + "\n";
        } else if (std::regex_search(line, placed)) {
            kept += line + "\n";
            if (line.find("_vptr") != std::string::npos) layout.vtablePointers++;
        } else if (std::regex_search(line, m, sizeLine)) {
            // The class's own size comes last: member types print theirs first.
            size = static_cast<size_t>(std::stoul(m[1].str()));
            kept += line + "\n";
        }
    }
    if (size == 0) return ofLiveLayout();
    layout.text = kept;
    layout.size = size;
    return layout;
}

ofLiveLayout ofLiveReadLayout(const std::string& path, const std::string& className, std::string& error) {
    const std::vector<std::string> argv = {"pahole", "-E", "-C", className, path};
    ofLiveProcessResult r = ofLiveRunProcess(argv);
    if (r.status != 0) {
        error = "pahole failed (status " + std::to_string(r.status) + "): " + r.output;
        return ofLiveLayout();
    }
    ofLiveLayout layout = ofLiveParseLayout(r.output);
    if (!layout.known()) error = "pahole found no class " + className + " in " + path;
    return layout;
}
