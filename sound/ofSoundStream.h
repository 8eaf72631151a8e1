// The sound stream: the sketch's audioRequested and audioReceived called on
// the audio thread with interleaved floats, through the sound device, or
// offline on the exact clock in a render. Touches the mixer, the device and
// the log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/ofSoundDevice.h"

class ofBaseApp;

// Opens the default output and input (or those named below) for nOut and
// nIn channels and starts them: from then on the running application's
// audioRequested and audioReceived are called on the audio thread, a block
// of bufferSize frames at a time, with about nBuffers blocks queued ahead.
// False with one error line when there is no device: the sketch runs silent.
bool ofSoundStreamSetup(int nOutputChannels, int nInputChannels, int sampleRate = 44100, int bufferSize = 256,
                        int nBuffers = 4);
// The same for the given application instead of the running one.
bool ofSoundStreamSetup(int nOutputChannels, int nInputChannels, ofBaseApp* app, int sampleRate, int bufferSize,
                        int nBuffers);
void ofSoundStreamStart();
void ofSoundStreamStop();
void ofSoundStreamClose();

// Prints the outputs and inputs to standard output; returns them too.
std::vector<ofSoundDeviceInfo> ofSoundStreamListDevices();
// The output and input the next setup opens, by name (empty: the default).
void ofSoundStreamSetDeviceNames(const std::string& output, const std::string& input);

// Times the device ran dry since setup; the sketch took too long to fill it.
std::uint64_t ofSoundStreamGetUnderruns();
// Seconds from a block leaving audioRequested to its playing, as the sound
// server reports it (negative when unknown or offline).
double ofSoundStreamGetLatency();

// ofSoundStreamDetachApp (declared in app/ofBaseApp.h, whose destructor
// calls it): the application's callbacks are called no more once it returns.

// Used by the players: opens the default stereo output with no callbacks
// when nothing is open yet (and nothing offline); true when mixing runs.
bool ofSoundStreamEnsureOutput();

// Offline: from now on nothing opens a device; setup only records the
// sketch's channels and rate (then calls onSetup, when given), and
// ofSoundStreamRenderBlock mixes.
void ofSoundStreamSetOffline(int defaultSampleRate, void (*onSetup)() = nullptr);
bool ofSoundStreamIsOffline();
// The rate and output channels of the track offline (2 when the sketch
// asked for none).
int ofSoundStreamGetSampleRate();
int ofSoundStreamGetOutputChannels();
// Mixes the next frames of the offline track into out (interleaved).
void ofSoundStreamRenderBlock(float* out, int frames);
