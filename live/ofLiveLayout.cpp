// Reading the sketch class's layout with pahole -E (members of member types
// expanded, so a changed type inside a member shows too). Initial values are
// not in the debug information, so changing one keeps the layout.
#include "live/ofLiveLayout.h"

#include <cstdlib>
#include <sstream>
#include <vector>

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

// One member of the class itself (a base is a member named "<ancestor>"):
// its type and name as declared, its offset, and the lines of its own
// type's members, which pahole -E prints just before it, indented deeper.
struct Member {
    std::string type;
    std::string name;
    std::string offset;
    std::string inside;
};

std::string collapsed(const std::string& text) {
    std::istringstream words(text);
    std::string word;
    std::string out;
    while (words >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// The class's own members from a kept listing: lines placed at one tab.
std::vector<Member> topMembers(const std::string& text) {
    std::vector<Member> members;
    std::istringstream lines(text);
    std::string line;
    std::string inside;
    bool first = true;
    while (std::getline(lines, line)) {
        const size_t tabs = line.find_first_not_of('\t');
        if (first || !placed(line)) {
            // A size line inside ends a type pahole defines on its own (an
            // unnamed struct's): its members belong to no member here.
            if (!first && tabs != std::string::npos && tabs > 1) inside.clear();
            first = false;
            continue;
        }
        if (tabs != 1) {
            // Its declaration alone: a move of the whole member is not a
            // change of its type.
            inside += collapsed(line.substr(0, line.rfind("/*"))) + "\n";
            continue;
        }
        const size_t semicolon = line.rfind(';', line.rfind("/*"));
        std::string declared = semicolon == std::string::npos ? line : line.substr(0, semicolon);
        // A bit field's width and an array's bounds belong to the type.
        std::string suffix;
        const size_t bracket = declared.find_first_of("[:", declared.find_last_of(" \t}") + 1);
        if (bracket != std::string::npos) {
            suffix = declared.substr(bracket);
            declared.erase(bracket);
        }
        const size_t nameAt = declared.find_last_of(" \t}") + 1;
        Member m;
        m.name = declared.substr(nameAt);
        m.type = collapsed(declared.substr(0, nameAt)) + suffix;
        if (!m.type.empty() && m.type.back() == '}') m.type.clear();  // a nested type, told by `inside`
        const size_t comment = line.rfind("/*");
        std::istringstream place(line.substr(comment + 2));
        place >> m.offset;
        if (!m.offset.empty() && m.offset.back() == ':') m.offset.pop_back();
        m.inside = inside;
        inside.clear();
        members.push_back(m);
    }
    return members;
}

const Member* named(const std::vector<Member>& members, const std::string& name) {
    for (const Member& m : members) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

std::string shown(const Member& m) {
    if (m.name == "<ancestor>") return "a base class";
    return m.type.empty() ? m.name : m.type + " " + m.name;
}

}  // namespace

std::string ofLiveDescribeLayoutChange(const ofLiveLayout& before, const ofLiveLayout& after) {
    const std::vector<Member> was = topMembers(before.text);
    const std::vector<Member> is = topMembers(after.text);
    std::vector<std::string> changes;
    std::vector<std::string> moves;
    for (const Member& m : is) {
        const Member* old = named(was, m.name);
        if (old == nullptr) {
            changes.push_back("added " + shown(m));
        } else if (old->type != m.type) {
            changes.push_back(m.name + " changed type from " + old->type + " to " + m.type);
        } else if (old->inside != m.inside) {
            changes.push_back("the type of " + (m.name == "<ancestor>" ? std::string("a base class") : m.name) +
                              " changed");
        } else if (old->offset != m.offset) {
            moves.push_back(m.name + " moved from offset " + old->offset + " to " + m.offset);
        }
    }
    for (const Member& m : was) {
        if (named(is, m.name) == nullptr) changes.push_back("removed " + shown(m));
    }
    // Moves that follow from a member added, removed or resized say nothing
    // more; alone (members reordered) they are the change.
    if (changes.empty()) changes = moves;
    if (changes.empty()) changes.push_back("a member's placement changed");
    std::string text;
    const size_t listed = changes.size() > 3 ? 3 : changes.size();
    for (size_t i = 0; i < listed; i++) text += (i > 0 ? ", " : "") + changes[i];
    if (changes.size() > listed) text += " and " + std::to_string(changes.size() - listed) + " more";
    if (before.size == after.size) return text + "; still " + std::to_string(after.size) + " bytes";
    return text + "; " + std::to_string(before.size) + " -> " + std::to_string(after.size) + " bytes";
}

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
