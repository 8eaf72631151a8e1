// ofSaveFrame's vector files: an ofVectorRenderer recording one frame, written
// by ofWriteVectorFile. Allocates only while a frame is saved.
#include "vector/ofVectorFrameRecorder.h"

#include "graphics/ofVectorOutput.h"
#include "vector/ofVectorFile.h"
#include "vector/ofVectorRenderer.h"

namespace {

class VectorRecorder : public ofFrameRecorder {
public:
    explicit VectorRecorder(ofBaseRenderer* through) : recorder(through) {}
    ofBaseRenderer& renderer() override { return recorder; }
    bool hasWholeFrame() const override { return recorder.hasWholeFrame(); }
    bool write(const std::string& path, std::string* error) override {
        return ofWriteVectorFile(path, recorder.frame(), 0.0, error);
    }

private:
    ofVectorRenderer recorder;
};

ofFrameRecorder* makeRecorder(ofBaseRenderer* through) {
    return new VectorRecorder(through);
}

const ofVectorOutput vectorFiles = {ofIsVectorFilePath, makeRecorder};

}  // namespace

void ofUseVectorFiles() {
    ofSetVectorOutput(&vectorFiles);
}
