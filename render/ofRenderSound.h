// The sketch's sound on the render's exact clock: after each frame is drawn,
// audioRequested and the players are mixed for exactly that frame's span of
// samples, and the track goes to a WAV (--audio) and into the MP4 (AAC).
// Split renders write a track a piece and the parent joins them. Touches
// the sound stream's offline mode, the track files (through temporary
// names), and ffmpeg for the mux.
#pragma once

#include <string>

#include "render/ofRenderPlan.h"

// The first sample of clip frame k at `rate` and fpsNum/fpsDen frames per
// second: floor(k * rate * fpsDen / fpsNum), exact, so spans of a fractional
// length add up with no drift.
long long ofRenderSoundFrameStart(long long k, long long rate, long long fpsNum, long long fpsDen);

// Whether this render writes sound at all: --audio, or a video whose
// format carries it (.mp4).
bool ofRenderSoundWanted(const ofRenderOptions& options);

// Before anything is drawn: the --audio file's folder must be writable.
// False with one line in *error.
bool ofRenderSoundPrepare(const ofRenderOptions& options, std::string* error);

// Before the sketch's main: the sound stream goes offline (no device).
// piece: the frames this process renders; jobTrack: for a job of a split
// render, the file its piece's track goes to ("" otherwise).
void ofRenderSoundBegin(const ofRenderPlan& plan, const ofRenderPiece& piece, const std::string& jobTrack);

// After frame `index` of the piece is drawn: its span mixed and written.
// False with one line in *error when the track cannot be written.
bool ofRenderSoundFrame(int index, std::string* error);
// A frame's sound could not be written (said once, by the caller).
bool ofRenderSoundFailed();

// After the frames: the track holds framesDone frames' worth. In one
// process, writes --audio and, when the sketch used sound, muxes the track
// into the finished video (videoDone). False with one line in *error; the
// video is then removed too, so nothing incomplete is left.
bool ofRenderSoundFinish(long long framesDone, bool videoDone, std::string* error);
// Removes what the track wrote so far (a job's goes to its parent as it is,
// which takes the frames it got).
void ofRenderSoundAbort();

// For the parent of a split render: the file job i writes its track to.
std::string ofRenderSoundJobTrack(int job);
// Removes the jobs' tracks (a split render that failed).
void ofRenderSoundDiscardJobs();
// Joins the jobs' tracks (pieces of the clip in order, framesDone frames in
// all) and finishes as ofRenderSoundFinish does.
bool ofRenderSoundJoin(const ofRenderPlan& plan, int pieces, long long framesDone, bool videoDone, std::string* error);
