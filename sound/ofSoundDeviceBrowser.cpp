// The sound device in the browser build: there is none (no sound server in
// a page), so opening fails with the reason, which ofSoundStreamSetup puts
// in its one line, and the sketch runs silent. Touches nothing.
#include "sound/ofSoundDevice.h"

namespace ofSoundDevice {

bool open(int, int, int, int, int, const std::string&, const std::string&, std::string* error) {
    if (error != nullptr) *error = "the sound device is not in the browser build";
    return false;
}
bool isOpen() {
    return false;
}
void start() {}
void stop() {}
void close() {}
std::vector<ofSoundDeviceInfo> list(std::string* error) {
    if (error != nullptr) *error = "the sound device is not in the browser build";
    return {};
}
std::uint64_t underruns() {
    return 0;
}
bool lost() {
    return false;
}
double outputLatency() {
    return -1.0;
}

}  // namespace ofSoundDevice
