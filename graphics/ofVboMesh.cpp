// GPU-kept meshes: a copy never shares the original's buffers.
#include "graphics/ofVboMesh.h"

#include "graphics/ofCurrentRenderer.h"

// Copying carries over only the ofMesh data, and destruction calls on the current renderer only
// when some buffer id is nonzero.
ofVboMesh::~ofVboMesh() {
    bool held = false;
    for (unsigned int id : buffers.ids) held = held || id != 0;
    if (held) ofGetCurrentRenderer().releaseBuffers(buffers);
}

ofVboMesh::ofVboMesh(const ofVboMesh& other) : ofMesh(other) {}

ofVboMesh& ofVboMesh::operator=(const ofVboMesh& other) {
    if (this != &other) {
        ofMesh::operator=(other);
        // This mesh keeps its own buffer ids, now marked stale because they hold the data from
        // before the assignment.
        changed();
    }
    return *this;
}
