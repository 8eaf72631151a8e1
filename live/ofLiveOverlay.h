// ofLiveOverlay: the live host's message over the frame (a failed build's
// first error, a crash it went back from), in the bitmap font on a dark band
// at the top of the window. Touches the style and matrix stacks, which it
// leaves as it found them.
#pragma once

#include <string>

class ofLiveOverlay {
public:
    // text: the message's first line; the second says the last good code runs.
    void show(const std::string& text);
    void clear() { message.clear(); }
    bool showing() const { return !message.empty(); }
    const std::string& text() const { return message; }

    // Draws it, if there is one; allocates nothing.
    void draw() const;

private:
    std::string message;
};
