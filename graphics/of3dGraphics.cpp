// 3D shapes: unit meshes (a unit cube, sphere, cone, cylinder and plane) made
// on first use and again when the resolution changes, drawn through a
// translation and a scale, so that drawing allocates nothing.
#include "graphics/of3dGraphics.h"

#include <cmath>

#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofGraphics.h"
#include "graphics/ofMesh.h"
#include "graphics/ofTransform.h"

namespace {

// The resolution asked for; ready() compares it with the one the round meshes were built at, so a
// change costs nothing until the next shape is drawn.
int sphereResolution = 20;

// The box and the plane don't depend on the resolution and are built once; only the three round
// meshes are rebuilt.
struct UnitMeshes {
    ofMesh box, sphere, cone, cylinder, plane;
    int resolution = 0;  // of the round ones; 0: none made yet
};

UnitMeshes& meshes() {
    static UnitMeshes m;
    return m;
}

// Corners run counter-clockwise as seen from the side n points to. Each quad gets four vertices of
// its own, so neighbouring faces share no normals and edges stay sharp.
void quad(ofMesh& m, const ofVec3f& a, const ofVec3f& b, const ofVec3f& c, const ofVec3f& d, const ofVec3f& n) {
    // Read before the corners are added: it is the index that a will get.
    const unsigned int first = static_cast<unsigned int>(m.getNumVertices());
    for (const ofVec3f* v : {&a, &b, &c, &d}) {
        m.addVertex(*v);
        m.addNormal(n);
    }
    m.addTriangle(first, first + 1, first + 2);
    m.addTriangle(first, first + 2, first + 3);
}

void makeBox(ofMesh& m) {
    const float h = 0.5f;
    quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
}

// A sphere of radius 1: rings from the top (+y) to the bottom.
void makeSphere(ofMesh& m, int res) {
    const float pi = 3.14159265f;
    for (int ring = 0; ring <= res; ring++) {
        const float phi = pi * static_cast<float>(ring) / static_cast<float>(res);
        // Runs to res inclusive: the last vertex of a ring repeats the first one's place, closing
        // the seam. At resolution 20 that makes 21 x 21 = 441 vertices and 800 triangles.
        for (int seg = 0; seg <= res; seg++) {
            const float theta = 2.0f * pi * static_cast<float>(seg) / static_cast<float>(res);
            // With radius 1 about the origin, a point on the sphere is its own unit normal.
            const ofVec3f n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
            m.addVertex(n);
            m.addNormal(n);
        }
    }
    const unsigned int row = static_cast<unsigned int>(res) + 1;
    for (unsigned int ring = 0; ring < static_cast<unsigned int>(res); ring++) {
        for (unsigned int seg = 0; seg < static_cast<unsigned int>(res); seg++) {
            // b lies one ring below a, at the same angle. At the poles a whole ring falls on one
            // point, so one triangle of each pair there has no area.
            const unsigned int a = ring * row + seg, b = a + row;
            m.addTriangle(a, b, a + 1);
            m.addTriangle(a + 1, b, b + 1);
        }
    }
}

// A cylinder (topRadius 1) or a cone (topRadius 0) of height 1 about the y
// axis, y from -0.5 to 0.5, with its base (and top) closed.
void makeRound(ofMesh& m, int res, float topRadius) {
    const float pi = 3.14159265f;
    const float slope = 1.0f - topRadius;  // radius lost per unit of height
    const float len = std::sqrt(1.0f + slope * slope);
    for (int seg = 0; seg <= res; seg++) {
        const float theta = 2.0f * pi * static_cast<float>(seg) / static_cast<float>(res);
        const float s = std::sin(theta), c = std::cos(theta);
        // The side's normal tilts up by the slope: level for a cylinder (slope 0), and for a cone
        // (slope 1, len 1.414) 0.707 outward and 0.707 up.
        const ofVec3f n(s / len, slope / len, c / len);
        m.addVertex(ofVec3f(s, -0.5f, c));
        m.addNormal(n);
        m.addVertex(ofVec3f(s * topRadius, 0.5f, c * topRadius));
        m.addNormal(n);
    }
    for (unsigned int seg = 0; seg < static_cast<unsigned int>(res); seg++) {
        // Side vertices come in pairs, the base at 2 * seg and the top just after it. For a cone
        // the tops all meet at the tip, leaving the second triangle empty.
        const unsigned int a = 2 * seg;
        m.addTriangle(a, a + 2, a + 1);
        m.addTriangle(a + 1, a + 2, a + 3);
    }
    // The caps: fans about their centres.
    for (float y : {-0.5f, 0.5f}) {
        const float r = y < 0 ? 1.0f : topRadius;
        // A cone has no top cap; the exact comparison holds because ready() passes a literal 0.
        if (r == 0.0f) continue;
        const ofVec3f n(0, y < 0 ? -1.0f : 1.0f, 0);
        const unsigned int centre = static_cast<unsigned int>(m.getNumVertices());
        // Caps repeat the rim with vertices of their own, since their normals point along y and
        // not outward.
        m.addVertex(ofVec3f(0, y, 0));
        m.addNormal(n);
        for (int seg = 0; seg <= res; seg++) {
            const float theta = 2.0f * pi * static_cast<float>(seg) / static_cast<float>(res);
            m.addVertex(ofVec3f(std::sin(theta) * r, y, std::cos(theta) * r));
            m.addNormal(n);
        }
        for (unsigned int seg = 0; seg < static_cast<unsigned int>(res); seg++) {
            // The base is seen from below, where the angle runs the other way, so its order is
            // swapped to keep it counter-clockwise from outside.
            if (y < 0) {
                m.addTriangle(centre, centre + seg + 2, centre + seg + 1);
            } else {
                m.addTriangle(centre, centre + seg + 1, centre + seg + 2);
            }
        }
    }
}

UnitMeshes& ready() {
    UnitMeshes& m = meshes();
    // The box stands for the plane too: both are filled here together.
    if (m.box.getNumVertices() == 0) {
        makeBox(m.box);
        // A grid of 10 x 10 squares rather than one: a vector file paints
        // faces by their depth, and small faces sort right against others.
        for (int i = 0; i < 10; i++) {
            for (int j = 0; j < 10; j++) {
                const float x0 = -0.5f + 0.1f * i, y0 = -0.5f + 0.1f * j;
                quad(m.plane, {x0, y0, 0}, {x0 + 0.1f, y0, 0}, {x0 + 0.1f, y0 + 0.1f, 0}, {x0, y0 + 0.1f, 0},
                     {0, 0, 1});
            }
        }
    }
    if (m.resolution != sphereResolution) {
        // The makers append, so the old vertices must go first.
        m.sphere.clear();
        m.cone.clear();
        m.cylinder.clear();
        makeSphere(m.sphere, sphereResolution);
        makeRound(m.cone, sphereResolution, 0.0f);
        makeRound(m.cylinder, sphereResolution, 1.0f);
        m.resolution = sphereResolution;
    }
    return m;
}

void drawUnit(ofMesh& mesh, float x, float y, float z, float sx, float sy, float sz) {
    ofPushMatrix();
    // Translation before scale, so that the scale acts on the mesh alone: a sphere of radius 50 at
    // x = 100 reaches x = 150.
    ofTranslate(x, y, z);
    ofScale(sx, sy, sz);
    if (ofGetFill()) {
        mesh.draw();
    } else {
        mesh.drawWireframe();
    }
    ofPopMatrix();
}

}  // namespace

void ofEnableDepthTest() {
    ofGetCurrentRenderer().setDepthTest(true);
}

void ofDisableDepthTest() {
    ofGetCurrentRenderer().setDepthTest(false);
}

void ofDrawBox(float x, float y, float z, float size) {
    ofDrawBox(x, y, z, size, size, size);
}

void ofDrawBox(float x, float y, float z, float width, float height, float depth) {
    // The unit box has sides of 1, so the sizes serve directly as scale factors.
    drawUnit(ready().box, x, y, z, width, height, depth);
}

void ofDrawSphere(float x, float y, float z, float radius) {
    drawUnit(ready().sphere, x, y, z, radius, radius, radius);
}

void ofDrawCone(float x, float y, float z, float radius, float height) {
    // The unit cone has radius 1 but height 1, so y takes the full height and not half of it.
    drawUnit(ready().cone, x, y, z, radius, height, radius);
}

void ofDrawCylinder(float x, float y, float z, float radius, float height) {
    drawUnit(ready().cylinder, x, y, z, radius, height, radius);
}

void ofDrawPlane(float x, float y, float z, float width, float height) {
    // The plane is flat at z = 0, so a z scale of 1 changes no position and keeps the matrix
    // invertible.
    drawUnit(ready().plane, x, y, z, width, height, 1.0f);
}

void ofSetSphereResolution(int resolution) {
    // Below 3 segments a ring encloses no area; 2 becomes 3, and 1000 becomes 256.
    sphereResolution = resolution < 3 ? 3 : (resolution > 256 ? 256 : resolution);
}

int ofGetSphereResolution() {
    return sphereResolution;
}
