// The stream's setup, start, stop and close over the device and the mixer,
// and the offline mode that a render uses. Touches the device, the mixer,
// the sound system's open flag and the log.
#include "sound/ofSoundStream.h"

#include <cstdio>

#include "app/ofAppRunner.h"
#include "app/ofBaseApp.h"
#include "sound/ofSoundMixer.h"
#include "sound/ofSoundPlayer.h"
#include "utils/ofUtils.h"

namespace {
// The names go to the device at the next open, by a setup or by ofSoundStreamEnsureOutput; a
// stream already open keeps the devices it has.
std::string sinkName;
std::string sourceName;
// Set by ofSoundStreamSetOffline and never cleared, so a process that goes offline stays so.
bool offline = false;
// The rate and channels describe the offline track alone: a live setup leaves both as they are.
int offlineRate = 48000;
int offlineOut = 2;
void (*offlineSetup)() = nullptr;
}  // namespace

bool ofSoundStreamSetup(int nOut, int nIn, int sampleRate, int bufferSize, int nBuffers) {
    return ofSoundStreamSetup(nOut, nIn, ofGetAppPtr(), sampleRate, bufferSize, nBuffers);
}

bool ofSoundStreamSetup(int nOut, int nIn, ofBaseApp* app, int sampleRate, int bufferSize, int nBuffers) {
    // Checked before anything is touched, so a refused call leaves the running stream as it was.
    // One direction may be 0 channels, but not both.
    if (nOut < 0 || nIn < 0 || nOut > 32 || nIn > 32 || (nOut == 0 && nIn == 0) || sampleRate < 1000 ||
        sampleRate > 384000 || bufferSize < 16 || bufferSize > 65536 || nBuffers < 1 || nBuffers > 64) {
        ofLog(OF_LOG_ERROR, "ofSoundStreamSetup: no such stream: %d out, %d in, %d Hz, %d frames, %d buffers", nOut,
              nIn, sampleRate, bufferSize, nBuffers);
        return false;
    }
    if (offline) {
        ofSoundMixer::setApp(app, nOut, nIn);
        offlineRate = sampleRate;
        // The mixer is told the sketch's own count, even 0, while the track keeps two channels for
        // the players.
        offlineOut = nOut > 0 ? nOut : 2;
        // Called last, so the callback already reads the new rate and channel count.
        if (offlineSetup != nullptr) offlineSetup();
        return true;
    }
    // The application leaves the mixer before the old device closes and returns only once the new
    // one is open. A failed open therefore leaves neither the old stream nor an application
    // attached.
    ofSoundMixer::setApp(nullptr, 0, 0);
    ofSoundDevice::close();
    std::string error;
    // The players mix into the same output, so there is always one.
    const int out = nOut > 0 ? nOut : 2;
    if (!ofSoundDevice::open(out, nIn, sampleRate, bufferSize, nBuffers, sinkName, sourceName, &error)) {
        ofLog(OF_LOG_ERROR, "ofSoundStreamSetup: no sound device (%s); running silent", error.c_str());
        return false;
    }
    // Takes nOut, not out: with 0 asked for, the device has two channels but the mixer is told the
    // application has none. It comes before the start so that the application is in place when the
    // device begins to run.
    ofSoundMixer::setApp(app, nOut, nIn);
    bFmodInitialized = true;
    ofSoundDevice::start();
    return true;
}

void ofSoundStreamDetachApp(ofBaseApp* app) {
    ofSoundMixer::detachApp(app);
}

void ofSoundStreamStart() {
    ofSoundDevice::start();
}
void ofSoundStreamStop() {
    ofSoundDevice::stop();
}

void ofSoundStreamClose() {
    ofSoundMixer::setApp(nullptr, 0, 0);
    ofSoundDevice::close();
}

std::vector<ofSoundDeviceInfo> ofSoundStreamListDevices() {
    std::string error;
    std::vector<ofSoundDeviceInfo> devices = ofSoundDevice::list(&error);
    // An error is logged but does not end the call: whatever devices came back are still printed
    // and returned.
    if (!error.empty()) ofLog(OF_LOG_ERROR, "ofSoundStreamListDevices: no sound server (%s)", error.c_str());
    for (std::size_t i = 0; i < devices.size(); i++) {
        const ofSoundDeviceInfo& d = devices[i];
        std::printf("%zu: %s %s (%s), %d channels, %d Hz\n", i, d.isOutput ? "output" : "input", d.name.c_str(),
                    d.description.c_str(), d.channels, d.sampleRate);
    }
    return devices;
}

void ofSoundStreamSetDeviceNames(const std::string& output, const std::string& input) {
    sinkName = output;
    sourceName = input;
}

std::uint64_t ofSoundStreamGetUnderruns() {
    return ofSoundDevice::underruns();
}
double ofSoundStreamGetLatency() {
    return offline ? -1 : ofSoundDevice::outputLatency();
}

// A device already open is kept whatever its format, even after ofSoundStreamStop. Otherwise it
// opens 4 buffers of 512 frames, about 43 ms at 48 kHz. A failure is not remembered, so the next
// call tries again.
bool ofSoundStreamEnsureOutput() {
    if (offline || ofSoundDevice::isOpen()) return true;
    std::string error;
    if (!ofSoundDevice::open(2, 0, 48000, 512, 4, sinkName, sourceName, &error)) {
        // Said once: every later play stays silent without another line.
        static bool said = false;
        if (!said) ofLog(OF_LOG_ERROR, "ofSoundPlayer: no sound device (%s); playing silent", error.c_str());
        said = true;
        return false;
    }
    bFmodInitialized = true;
    ofSoundDevice::start();
    return true;
}

void ofSoundStreamSetOffline(int defaultSampleRate, void (*onSetup)()) {
    ofSoundDevice::close();
    offlineSetup = onSetup;
    offline = true;
    offlineRate = defaultSampleRate;
    // With the rate above, this is what the track has when the sketch never calls setup.
    offlineOut = 2;
    ofSoundMixer::reset();
}

bool ofSoundStreamIsOffline() {
    return offline;
}
int ofSoundStreamGetSampleRate() {
    return offlineRate;
}
int ofSoundStreamGetOutputChannels() {
    return offlineOut;
}

// The buffer needs room for frames times ofSoundStreamGetOutputChannels() floats. Both settings
// are read at each call, so a setup between two blocks changes the layout of the next one.
void ofSoundStreamRenderBlock(float* out, int frames) {
    ofSoundMixer::mix(out, frames, offlineOut, offlineRate);
}
