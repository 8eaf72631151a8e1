// A sketch of unlit meshes and 3D, for the renderer comparison: every mesh
// mode with and without indices, per-vertex colours and the current colour,
// wireframes and vertices, a kept (GPU) mesh that changes over time, the
// depth test with the near shape drawn first and last, the 3D shapes under
// 3D transforms, and a perspective and an orthographic camera over the
// frame's lower half. Built as a -render program.
#include <cmath>
#include <cstddef>

#include "rings.h"

namespace {

class MeshScenesApp : public ofBaseApp {
public:
    void setup() override {
        ofBackground(20, 24, 32);
        const float xy[] = {0, 0, 60, 10, 10, 60, 70, 70, 110, 5, 120, 65};
        for (std::size_t i = 0; i < 6; i++) {
            flat.addVertex(ofVec3f(xy[2 * i], xy[2 * i + 1], 0));
            coloured.addVertex(ofVec3f(xy[2 * i], xy[2 * i + 1], 0));
            const float k = static_cast<float>(i);
            coloured.addColor(ofColor(40.0f * k, 255.0f - 40.0f * k, 180.0f, 255.0f));
        }
        // Two triangles over four corners, by index.
        const float corners[] = {0, 0, 80, 0, 80, 60, 0, 60};
        for (std::size_t i = 0; i < 4; i++) quad.addVertex(ofVec3f(corners[2 * i], corners[2 * i + 1], 0));
        quad.addTriangle(0, 1, 2);
        quad.addTriangle(0, 2, 3);
        for (int i = 0; i < 4; i++) quad.addColor(ofColor(255.0f, static_cast<float>(60 * i), 90.0f, 255.0f));
    }

    void draw() override {
        const float t = ofGetElapsedTimef();
        const ofPrimitiveMode modes[] = {OF_PRIMITIVE_TRIANGLES, OF_PRIMITIVE_TRIANGLE_STRIP, OF_PRIMITIVE_TRIANGLE_FAN,
                                         OF_PRIMITIVE_LINES,     OF_PRIMITIVE_LINE_STRIP,     OF_PRIMITIVE_LINE_LOOP,
                                         OF_PRIMITIVE_POINTS};
        for (int m = 0; m < 7; m++) {
            flat.setMode(modes[m]);
            coloured.setMode(modes[m]);
            ofPushMatrix();
            ofTranslate(10.0f + 130.0f * static_cast<float>(m % 6), m >= 6 ? 180.0f : 10.0f);
            ofSetColor(230, 200, 90);
            flat.draw();
            ofTranslate(0.0f, 80.0f);
            coloured.draw();
            ofPopMatrix();
        }
        // Indexed, as faces, edges and vertices; a kept mesh moving its corner.
        ofSetColor(120, 220, 255);
        ofPushMatrix();
        ofTranslate(150.0f, 180.0f);
        quad.draw();
        ofTranslate(100.0f, 0.0f);
        quad.drawWireframe();
        ofTranslate(100.0f, 0.0f);
        ofSetLineWidth(3.0f);
        quad.drawVertices();
        ofSetLineWidth(1.0f);
        ofTranslate(100.0f, 0.0f);
        kept.clear();
        kept.setMode(OF_PRIMITIVE_TRIANGLE_STRIP);
        kept.addVertex(ofVec3f(0, 0, 0));
        kept.addVertex(ofVec3f(70, 10.0f * t, 0));
        kept.addVertex(ofVec3f(5, 60, 0));
        kept.addVertex(ofVec3f(80, 70, 0));
        kept.draw();
        kept.draw();  // again from the GPU copy
        ofPopMatrix();

        // Depth: the near square hides the far one in either order.
        ofEnableDepthTest();
        for (int order = 0; order < 2; order++) {
            ofPushMatrix();
            ofTranslate(600.0f + 90.0f * static_cast<float>(order), 200.0f, 0.0f);
            for (int k = 0; k < 2; k++) {
                const bool near = (k == 0) == (order == 0);
                ofSetColor(near ? ofColor(250.0f, 80.0f, 80.0f, 255.0f) : ofColor(80.0f, 250.0f, 120.0f, 255.0f));
                ofDrawBox(near ? 0.0f : 20.0f, near ? 0.0f : 20.0f, near ? 30.0f : -30.0f, 50.0f);
            }
            ofPopMatrix();
        }

        // The 3D shapes, turned.
        ofSetSphereResolution(12);
        ofPushMatrix();
        ofTranslate(80.0f, 330.0f, 0.0f);
        ofRotateX(20.0f + 5.0f * t);
        ofRotateY(30.0f);
        ofRotateZ(10.0f);
        ofScale(1.0f, 1.0f, 1.5f);
        ofSetColor(200, 140, 255);
        ofDrawBox(0, 0, 0, 50);
        ofSetColor(255, 200, 120);
        ofDrawSphere(100, 0, 0, 30);
        ofSetColor(120, 255, 200);
        ofDrawCone(200, 0, 0, 25, 60);
        ofSetColor(255, 120, 160);
        ofDrawCylinder(300, 0, 0, 20, 60);
        ofSetColor(160, 160, 255);
        ofDrawPlane(400, 0, 0, 60, 40);
        ofPopMatrix();

        // Cameras over the whole frame: a perspective one, then an orthographic one.
        ofCamera cam;
        cam.setPosition(150.0f * std::cos(0.3f * t), 80.0f, 200.0f);
        cam.lookAt(ofVec3f(0, 0, 0));
        cam.setFov(50.0f);
        cam.setNearClip(10.0f);
        cam.setFarClip(1000.0f);
        cam.begin();
        ofSetColor(255, 255, 255);
        ofDrawBox(-40, -60, 0, 40);
        ofSetColor(90, 200, 255);
        ofDrawSphere(40, -60, 0, 25);
        quad.drawWireframe();
        cam.end();
        ofCamera flatCam;
        flatCam.enableOrtho();
        flatCam.setPosition(0, 0, 500);
        flatCam.lookAt(ofVec3f(0, 0, 0));
        flatCam.begin();
        ofSetColor(255, 160, 60);
        ofDrawCone(300, -150, 0, 30, 60);
        flatCam.end();
        ofDisableDepthTest();
    }

private:
    ofMesh flat;
    ofMesh coloured;
    ofMesh quad;
    ofVboMesh kept;
};

}  // namespace

int main() {
    ofAppGlutWindow window;
    ofSetupOpenGL(&window, 800, 480, OF_WINDOW);
    ofRunApp(new MeshScenesApp());
    return 0;
}
