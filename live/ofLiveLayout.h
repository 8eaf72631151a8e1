// ofLiveLayout: the layout fingerprint of the sketch's class, read from the
// module's debug information (pahole): every member's name, type, offset and
// size, its bases', and those of the members' own types, expanded. Two
// builds whose fingerprints are equal lay the object out alike. Runs pahole.
#pragma once

#include <cstddef>
#include <string>

class ofLiveCancel;

struct ofLiveLayout {
    std::string text;  // pahole's expanded listing; empty when unknown
    size_t size = 0;   // sizeof the class, from the listing
    int vtablePointers = 0;

    bool known() const { return !text.empty() && size > 0; }
};

// The layout of className (as C++ spells it, namespaces included) in the
// module at path. Unknown, with the reason in error, when pahole fails or
// the module has no such class. A cancel ends pahole.
ofLiveLayout ofLiveReadLayout(const std::string& path, const std::string& className, std::string& error,
                              ofLiveCancel* cancel = nullptr);

// What differs between two known layouts, in words: members added,
// removed, changed in type (also inside a member's own type) or moved, and
// the size, e.g. "added double speed; 16 -> 24 bytes".
std::string ofLiveDescribeLayoutChange(const ofLiveLayout& before, const ofLiveLayout& after);

// Parses a listing pahole printed; exposed for the tests.
ofLiveLayout ofLiveParseLayout(const std::string& listing);
