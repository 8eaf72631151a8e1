// Lighting on the GLSL renderer against GL's lighting model, evaluated here
// in double at chosen pixels of a lit plane facing the eye: emission, the
// global ambient 0.2, and per light ambient + diffuse max(n.L, 0) + specular
// max(n.H, 0)^shininess with a local viewer, inside a spot's cone only. The
// light is per pixel: a point light near the plane is brightest right below
// it, which a per-vertex light (the corners' angle) would not show.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/of3dGraphics.h"
#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofLight.h"
#include "graphics/ofMaterial.h"
#include "graphics/ofMesh.h"
#include "tests/gl/drawFixture.h"

namespace {

const double kPi = 3.14159265358979323846;

struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 unit(V3 a) {
    const double l = std::sqrt(dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

// A light in the sketch's units, grey: one level for all three channels.
struct TestLight {
    ofLightType type;
    V3 position;
    V3 target;  // where it points (directional and spot)
    float cutoff;
    float exponent;
    double ambient, diffuse, specular;
};

// The material: colour material (the plane's colour) or given, grey.
struct TestMaterial {
    bool colorAsMaterial;
    double ambient, diffuse, specular, emission, shininess;
};

class GLSLLightingTest : public DrawTest {
protected:
    void TearDown() override {
        ofDisableLighting();
        DrawTest::TearDown();
    }

    // The model-view applied to a point (w 1) or a direction (w 0).
    static V3 eye(const ofMatrix4x4& mv, V3 p, double w) {
        const float* m = mv.m;
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12] * w, m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13] * w,
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] * w};
    }
    // The plane's normal (0, 0, 1) through the inverse transpose of the model-view.
    static V3 eyeNormal(const ofMatrix4x4& mv) {
        const float* m = mv.m;
        // Third column of the cofactor matrix of the upper 3x3 (row r, column c at m[c * 4 + r]).
        const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
        const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        return unit({(d * h - e * g) / det, -(a * h - b * g) / det, (a * e - b * d) / det});
    }

    // The expected level of one channel at pixel (px, py) for a plane of
    // level `colour` at z = 0.
    static double expected(const ofMatrix4x4& mv, const std::vector<TestLight>& lights, const TestMaterial& mat,
                           double colour, int px, int py) {
        const double ambientM = mat.colorAsMaterial ? colour : mat.ambient;
        const double diffuseM = mat.colorAsMaterial ? colour : mat.diffuse;
        const V3 p = eye(mv, {px + 0.5, py + 0.5, 0.0}, 1.0);
        const V3 n = eyeNormal(mv);
        const V3 v = unit({-p.x, -p.y, -p.z});
        double c = mat.emission + 0.2 * ambientM;
        for (const TestLight& l : lights) {
            V3 toLight;
            double spot = 1.0;
            if (l.type == OF_LIGHT_DIRECTIONAL) {
                toLight = unit(eye(mv, l.position - l.target, 0.0));
            } else {
                toLight = unit(eye(mv, l.position, 1.0) - p);
                if (l.type == OF_LIGHT_SPOT) {
                    const V3 axis = unit(eye(mv, l.target - l.position, 0.0));
                    const double s = -dot(toLight, axis);
                    if (s < std::cos(l.cutoff * kPi / 180.0)) continue;
                    spot = std::pow(s, l.exponent);
                }
            }
            const double nl = dot(n, toLight);
            double term = l.ambient * ambientM + std::fmax(nl, 0.0) * l.diffuse * diffuseM;
            if (nl > 0.0) {
                const double nh = std::fmax(dot(n, unit(toLight + v)), 0.0);
                term += std::pow(nh, mat.shininess) * l.specular * mat.specular;
            }
            c += spot * term;
        }
        return std::fmin(c, 1.0) * 255.0;
    }
};

ofColor grey(double level) {
    const float v = static_cast<float>(level * 255.0);
    return ofColor(v, v, v, 255.0f);
}

}  // namespace

TEST_F(GLSLLightingTest, PixelsFollowGLsLightingModel) {
    const TestMaterial colourMaterial{true, 0, 0, 0, 0, 0};
    const TestMaterial shiny{false, 0.1, 0.2, 0.6, 0.05, 60.0};
    struct Case {
        const char* name;
        std::vector<TestLight> lights;
        TestMaterial material;
        bool varies;  // from pixel to pixel (a directional light's diffuse does not)
    };
    const Case cases[] = {
        // Close to the plane: the angle changes across it, pixel by pixel.
        {"point light near the plane",
         {{OF_LIGHT_POINT, {512, 384, 60}, {0, 0, 0}, 0, 0, 0, 1, 0}},
         colourMaterial,
         true},
        {"directional, slanted, with ambient",
         {{OF_LIGHT_DIRECTIONAL, {0, 0, 0}, {-0.5, 0.2, -1}, 0, 0, 0.3, 0.7, 0}},
         colourMaterial,
         false},
        // The highlight follows the half vector to a local viewer.
        {"specular material", {{OF_LIGHT_DIRECTIONAL, {0, 0, 0}, {0, 0, -1}, 0, 0, 0, 1, 1}}, shiny, true},
        {"spotlight with fall-off",
         {{OF_LIGHT_SPOT, {512, 384, 300}, {512, 384, 0}, 20, 10, 0.1, 1, 0}},
         colourMaterial,
         true},
        {"two lights add",
         {{OF_LIGHT_POINT, {300, 384, 80}, {0, 0, 0}, 0, 0, 0, 0.5, 0},
          {OF_LIGHT_POINT, {700, 300, 120}, {0, 0, 0}, 0, 0, 0.1, 0.6, 0}},
         colourMaterial,
         true},
    };
    const int offsets[][2] = {{0, 0}, {40, 0}, {100, 30}, {-60, -90}, {150, 150}, {-180, 120}, {75, -170}};
    const double colour = 200.0 / 255.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTo(0, 0, 0);
        ofSetColor(200, 200, 200);
        ofEnableLighting();
        std::vector<ofLight> lights(c.lights.size());
        for (size_t i = 0; i < c.lights.size(); i++) {
            const TestLight& t = c.lights[i];
            ofLight& l = lights[i];
            if (t.type == OF_LIGHT_POINT) l.setPointLight();
            if (t.type == OF_LIGHT_DIRECTIONAL) l.setDirectional();
            if (t.type == OF_LIGHT_SPOT) l.setSpotlight(t.cutoff, t.exponent);
            l.setPosition(static_cast<float>(t.position.x), static_cast<float>(t.position.y),
                          static_cast<float>(t.position.z));
            if (t.type != OF_LIGHT_POINT) {
                l.lookAt(ofVec3f(static_cast<float>(t.target.x), static_cast<float>(t.target.y),
                                 static_cast<float>(t.target.z)));
            }
            l.setAmbientColor(grey(t.ambient));
            l.setDiffuseColor(grey(t.diffuse));
            l.setSpecularColor(grey(t.specular));
            l.enable();
        }
        ofMaterial material;
        if (!c.material.colorAsMaterial) {
            material.setAmbientColor(grey(c.material.ambient));
            material.setDiffuseColor(grey(c.material.diffuse));
            material.setSpecularColor(grey(c.material.specular));
            material.setEmissiveColor(grey(c.material.emission));
            material.setShininess(static_cast<float>(c.material.shininess));
            material.begin();
        }
        ofDrawPlane(512, 384, 0, 400, 400);
        if (!c.material.colorAsMaterial) material.end();
        for (ofLight& l : lights) l.disable();
        ofDisableLighting();
        readFrame();
        const ofMatrix4x4& mv = ofGetCurrentRenderer().getCurrentMatrix(OF_MATRIX_MODELVIEW);
        // The levels the grey colours really have, as bytes.
        std::vector<TestLight> used = c.lights;
        for (TestLight& t : used) {
            t.ambient = std::round(t.ambient * 255.0) / 255.0;
            t.diffuse = std::round(t.diffuse * 255.0) / 255.0;
            t.specular = std::round(t.specular * 255.0) / 255.0;
        }
        TestMaterial m = c.material;
        m.ambient = std::round(m.ambient * 255.0) / 255.0;
        m.diffuse = std::round(m.diffuse * 255.0) / 255.0;
        m.specular = std::round(m.specular * 255.0) / 255.0;
        m.emission = std::round(m.emission * 255.0) / 255.0;
        double lowest = 255.0;
        double highest = 0.0;
        for (const auto& o : offsets) {
            const int px = 512 + o[0];
            const int py = 384 + o[1];
            SCOPED_TRACE(testing::Message() << "pixel " << px << "," << py);
            const double want = expected(mv, used, m, colour, px, py);
            lowest = std::fmin(lowest, want);
            highest = std::fmax(highest, want);
            const Rgba p = pixel(px, py);
            EXPECT_NEAR(p.r, want, 1.5);
            EXPECT_NEAR(p.g, want, 1.5);
            EXPECT_NEAR(p.b, want, 1.5);
        }
        // Where the light varies across the chosen pixels, a flat frame fails.
        if (c.varies) {
            EXPECT_GT(highest - lowest, 10.0);
        }
    }
}
