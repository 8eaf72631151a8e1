// The pipe output: whole frames written through short writes and EINTR.
// Touches its pipe only.
#include "render/ofPipeOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool ofPipeOutput::open(const ofRenderOutputSettings& settings, std::string* /*error*/) {
    frameBytes = ofFrameBytes(settings.width, settings.height, settings.format);
    return true;
}

bool ofPipeOutput::writeFrame(int /*index*/, const ofFrameView& frame, std::string* error) {
    const unsigned char* data = frame.pixels;
    std::size_t left = frameBytes;
    while (left > 0) {
        const ssize_t n = write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The parent closed its end: it has stopped collecting, and says why.
            if (error) *error = std::string("cannot hand frames to the encoding process: ") + std::strerror(errno);
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ofPipeOutput::finish(std::string* /*error*/) {
    abort();
    return true;
}

void ofPipeOutput::abort() {
    if (fd >= 0) close(fd);
    fd = -1;
}
