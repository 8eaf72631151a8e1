// ofVectorOutput, what ofSaveFrame needs of a back-end that writes frames as
// vector files: which names it writes, and a recorder put in front of the
// current renderer for one frame. The back-end registers it (see
// vector/ofVectorFrameRecorder.h); this folder names none. Touches one
// global pointer.
#pragma once

#include <string>

class ofBaseRenderer;

// One frame's drawing calls, recorded while its renderer() is the current
// one and passed on to the renderer it was made in front of.
class ofFrameRecorder {
public:
    virtual ~ofFrameRecorder() {}
    virtual ofBaseRenderer& renderer() = 0;
    // A frame was recorded from its start.
    virtual bool hasWholeFrame() const = 0;
    // Writes the recorded frame; false with one line in *error, leaving
    // nothing at path.
    virtual bool write(const std::string& path, std::string* error) = 0;
};

struct ofVectorOutput {
    bool (*isVectorPath)(const std::string& path);
    // A new recorder drawing through `through`; the caller deletes it.
    ofFrameRecorder* (*makeRecorder)(ofBaseRenderer* through);
};

// Null (the start) means no vector files: every name saves a PNG.
void ofSetVectorOutput(const ofVectorOutput* output);
const ofVectorOutput* ofGetVectorOutput();
