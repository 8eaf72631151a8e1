// ofVboMesh, a mesh whose data the renderer keeps on the GPU between draws:
// copied there on the first draw after a change, drawn from there on every
// other. Touches its slot; the renderer that drew it releases it.
#pragma once

#include "graphics/ofMesh.h"

class ofVboMesh : public ofMesh {
public:
    ofVboMesh() = default;
    ~ofVboMesh() override;
    ofVboMesh(const ofVboMesh& other);
    ofVboMesh& operator=(const ofVboMesh& other);
    explicit ofVboMesh(const ofMesh& mesh) : ofMesh(mesh) {}

protected:
    void changed() override {
        ofMesh::changed();
        buffers.stale = true;
    }
    ofBufferSlot* slot() override { return &buffers; }

private:
    ofBufferSlot buffers;
};
