// The sound device: one connection to the sound server (PulseAudio's client
// library, which also speaks to PipeWire's server) with an output and an
// input stream, fed from and to the mixer on the server library's own
// thread. Touches the sound server and, on failures, the log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ofSoundDeviceInfo {
    std::string name;         // the server's name for it: what ofSoundStreamSetDeviceName takes
    std::string description;  // for people
    bool isOutput = false;    // a sink (output) or a source (input)
    int channels = 0;
    int sampleRate = 0;
};

namespace ofSoundDevice {

// Opens the streams (nOut or nIn may be 0) and starts them corked; false
// with *error when there is no server or it refuses.
bool open(int nOut, int nIn, int sampleRate, int bufferSize, int nBuffers, const std::string& sinkName,
          const std::string& sourceName, std::string* error);
bool isOpen();
void start();
void stop();
void close();

std::vector<ofSoundDeviceInfo> list(std::string* error);

// Times the server asked for more than there was (counted since open).
std::uint64_t underruns();
// The connection or a stream failed after it was opened: it is silent now.
bool lost();
// Seconds from a sample handed over by the mixer to its playing in the
// sink, as the server reports it; negative when unknown.
double outputLatency();

}  // namespace ofSoundDevice
