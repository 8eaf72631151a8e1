// The GLSL renderer's lighting: GL's lighting model (a local viewer, no
// attenuation, one-sided) evaluated per fragment by the built-in lit program,
// up to eight lights taken into eye space by the model-view in force when
// each is set, as GL takes them; the material given or, with colour
// material, the vertex colour as ambient and diffuse. Touches the lit
// program's uniforms.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>

#include "glsl/ofGLSLRenderer.h"

// WebGL2 takes the same shaders as GLSL ES 3.00.
#ifdef __EMSCRIPTEN__
#define OF_GLSL_LIT_VERSION "#version 300 es\nprecision highp float;\n"
// WebGL has no glPointSize, so the vertex shader has to write the size itself, from a uniform that
// drawMesh sets.
#define OF_GLSL_LIT_POINT_SIZE "uniform float pointSize;\n"
#define OF_GLSL_LIT_POINT_SIZE_SET "    gl_PointSize = pointSize;\n"
#else
#define OF_GLSL_LIT_VERSION "#version 330\n"
// Empty on the desktop, where the program has no pointSize uniform and GL's own point size
// applies.
#define OF_GLSL_LIT_POINT_SIZE ""
#define OF_GLSL_LIT_POINT_SIZE_SET ""
#endif

// The nudge is multiplied by w so that the perspective divide cancels it out: every vertex moves
// by the same amount on screen, whatever its depth. The eye position is divided by its own w
// because the fragment shader measures light and view directions from it as a plain point.
const char* const ofGLSLLitVertexSource = OF_GLSL_LIT_VERSION
    "in vec4 position;\n"
    "in vec4 color;\n"
    "in vec3 normal;\n"
    "uniform mat4 modelViewProjectionMatrix;\n"
    "uniform mat4 modelViewMatrix;\n"
    "uniform mat4 normalMatrix;\n"
    "uniform vec2 pointNudge;\n" OF_GLSL_LIT_POINT_SIZE
    "out vec4 vertexColor;\n"
    "out vec3 eyePosition;\n"
    "out vec3 eyeNormal;\n"
    "void main() {\n"
    "    vertexColor = color;\n"
    "    vec4 eye = modelViewMatrix * position;\n"
    "    eyePosition = eye.xyz / eye.w;\n"
    "    eyeNormal = mat3(normalMatrix) * normal;\n"
    "    gl_Position = modelViewProjectionMatrix * position;\n"
    "    gl_Position.xy += pointNudge * gl_Position.w;\n" OF_GLSL_LIT_POINT_SIZE_SET "}\n";

// Per light: ambient + diffuse (n.L) + specular (n.H)^shininess where n.L >
// 0, times the spot factor; nothing outside a spot's cone.
const char* const ofGLSLLitFragmentSource = OF_GLSL_LIT_VERSION
    "precision highp float;\n"
    "uniform int lightOn[8];\n"
    "uniform vec4 lightPosition[8];\n"
    "uniform vec3 lightSpotDirection[8];\n"
    "uniform float lightSpotCosCutoff[8];\n"
    "uniform float lightSpotExponent[8];\n"
    "uniform vec4 lightAmbient[8];\n"
    "uniform vec4 lightDiffuse[8];\n"
    "uniform vec4 lightSpecular[8];\n"
    "uniform int colorAsMaterial;\n"
    "uniform vec4 materialAmbient;\n"
    "uniform vec4 materialDiffuse;\n"
    "uniform vec4 materialSpecular;\n"
    "uniform vec4 materialEmission;\n"
    "uniform float materialShininess;\n"
    "in vec4 vertexColor;\n"
    "in vec3 eyePosition;\n"
    "in vec3 eyeNormal;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec4 ambientM = colorAsMaterial != 0 ? vertexColor : materialAmbient;\n"
    "    vec4 diffuseM = colorAsMaterial != 0 ? vertexColor : materialDiffuse;\n"
    "    vec3 n = normalize(eyeNormal);\n"
    "    vec3 v = normalize(-eyePosition);\n"
    "    vec3 c = materialEmission.rgb + 0.2 * ambientM.rgb;\n"
    "    for (int i = 0; i < 8; i++) {\n"
    "        if (lightOn[i] == 0) continue;\n"
    "        vec4 p = lightPosition[i];\n"
    "        vec3 l = p.w == 0.0 ? normalize(p.xyz) : normalize(p.xyz - eyePosition);\n"
    "        float spot = 1.0;\n"
    "        if (lightSpotCosCutoff[i] > -1.0) {\n"
    "            float s = dot(-l, normalize(lightSpotDirection[i]));\n"
    "            if (s < lightSpotCosCutoff[i]) continue;\n"
    "            spot = lightSpotExponent[i] == 0.0 ? 1.0 : pow(max(s, 0.0), lightSpotExponent[i]);\n"
    "        }\n"
    "        float nl = dot(n, l);\n"
    "        vec3 term = lightAmbient[i].rgb * ambientM.rgb + max(nl, 0.0) * lightDiffuse[i].rgb * diffuseM.rgb;\n"
    "        if (nl > 0.0) {\n"
    "            float nh = max(dot(n, normalize(l + v)), 0.0);\n"
    "            float f = materialShininess == 0.0 ? 1.0 : pow(nh, materialShininess);\n"
    "            term += f * lightSpecular[i].rgb * materialSpecular.rgb;\n"
    "        }\n"
    "        c += spot * term;\n"
    "    }\n"
    "    fragColor = vec4(clamp(c, 0.0, 1.0), diffuseM.a);\n"
    "}\n";

namespace {

// The lit program's uniform locations, looked up once per program.
struct LitInputs {
    // GL never gives a program the name 0, so the first real program always misses the cache and
    // is looked up.
    unsigned int program = 0;
    // A uniform the linker dropped gets location -1, which the glUniform calls ignore, so the
    // locations are used unchecked.
    int on[8], position[8], spotDirection[8], spotCosCutoff[8], spotExponent[8], ambient[8], diffuse[8], specular[8];
    int colorAsMaterial, materialAmbient, materialDiffuse, materialSpecular, materialEmission, materialShininess;
};

// Array elements are looked up one at a time by full name, such as "lightOn[3]". The longest name
// used here, "lightSpotDirection[7]", takes 22 bytes with its terminator.
int locate(unsigned int program, const char* name, int i) {
    char full[64];
    std::snprintf(full, sizeof(full), "%s[%d]", name, i);
    return glGetUniformLocation(program, full);
}

// Holds one program's locations, keyed by its GL name. A call with another program overwrites them
// all, including what an earlier returned reference shows.
const LitInputs& litInputs(unsigned int program) {
    static LitInputs in;
    if (in.program == program) return in;
    in.program = program;
    for (int i = 0; i < 8; i++) {
        in.on[i] = locate(program, "lightOn", i);
        in.position[i] = locate(program, "lightPosition", i);
        in.spotDirection[i] = locate(program, "lightSpotDirection", i);
        in.spotCosCutoff[i] = locate(program, "lightSpotCosCutoff", i);
        in.spotExponent[i] = locate(program, "lightSpotExponent", i);
        in.ambient[i] = locate(program, "lightAmbient", i);
        in.diffuse[i] = locate(program, "lightDiffuse", i);
        in.specular[i] = locate(program, "lightSpecular", i);
    }
    in.colorAsMaterial = glGetUniformLocation(program, "colorAsMaterial");
    in.materialAmbient = glGetUniformLocation(program, "materialAmbient");
    in.materialDiffuse = glGetUniformLocation(program, "materialDiffuse");
    in.materialSpecular = glGetUniformLocation(program, "materialSpecular");
    in.materialEmission = glGetUniformLocation(program, "materialEmission");
    in.materialShininess = glGetUniformLocation(program, "materialShininess");
    return in;
}

// The model-view m (column-major) applied to (x, y, z, w).
void transform(const float* m, const float* v, float w, float* out) {
    // With w = 0 the translation column drops out, as directions need; with w = 1 it counts. Under
    // a move by (5, 0, 0), (1, 2, 3) becomes (6, 2, 3, 1) as a point but stays (1, 2, 3, 0) as a
    // direction. All four floats of out are written.
    for (int r = 0; r < 4; r++) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * w;
}

void copy4(const float* from, float* to) {
    for (int k = 0; k < 4; k++) to[k] = from[k];
}

}  // namespace

void ofGLSLRenderer::setLighting(bool on) {
    batch.flush();
    lighting = on;
}

// An index outside 0 to 7 is ignored, and a null light switches its slot off. The light stays
// where the model-view puts it at this call, so a camera change afterwards needs the light set
// again to keep its place in the world.
void ofGLSLRenderer::setLight(int index, const ofLightParams* light) {
    if (index < 0 || index > 7) return;
    batch.flush();
    EyeLight& e = lights[index];
    if (light == nullptr) {
        // The other values stay as they were; feedLighting does not send them while the light is
        // off.
        e.on = false;
        return;
    }
    e.on = true;
    copy4(light->ambient, e.ambient);
    copy4(light->diffuse, e.diffuse);
    copy4(light->specular, e.specular);
    const float* mv = matrices.get(OF_MATRIX_MODELVIEW).m;
    // Four floats because transform writes four; only the first three are kept.
    float direction[4];
    transform(mv, light->direction, 0.0f, direction);
    if (light->type == OF_LIGHT_DIRECTIONAL) {
        // Toward the light, as GL's w = 0 positions are.
        const float towards[3] = {-light->direction[0], -light->direction[1], -light->direction[2]};
        // A light shining down, (0, -1, 0), is stored as (0, 1, 0, 0) under an identity
        // model-view. The shader tells a directional light by that w of 0.
        transform(mv, towards, 0.0f, e.position);
        // At -1 the shader skips the cone test, so the slot's old spot direction and exponent are
        // never read.
        e.spotCosCutoff = -1.0f;
    } else {
        transform(mv, light->position, 1.0f, e.position);
        // The shader tests w only against 0 and otherwise uses xyz undivided, so the divide has to
        // happen here: (2, 4, 6, 2) becomes (1, 2, 3, 1).
        if (e.position[3] != 0.0f && e.position[3] != 1.0f) {
            for (int k = 0; k < 3; k++) e.position[k] /= e.position[3];
            e.position[3] = 1.0f;
        }
        const bool spot = light->type == OF_LIGHT_SPOT && light->cutoff < 180.0f;
        // The shader compares cosines, not angles: a cutoff of 60 degrees is stored as 0.5, and
        // fragments whose cosine from the axis is smaller get nothing from this light. A cutoff of
        // 180 or more, or a light that is no spot, gets -1 and shines all round.
        e.spotCosCutoff =
            spot ? static_cast<float>(std::cos(static_cast<double>(light->cutoff) * M_PI / 180.0)) : -1.0f;
        e.spotExponent = light->exponent;
        // Kept at whatever length the model-view gives it, since the shader normalises it for each
        // fragment.
        for (int k = 0; k < 3; k++) e.spotDirection[k] = direction[k];
    }
}

void ofGLSLRenderer::setMaterial(const ofMaterialParams& m) {
    batch.flush();
    material = m;
}

// glUniform writes to the program in use, so p must already be current; drawMesh calls this after
// prepare, and only when p is the built-in lit program. Everything is sent again for each lit
// mesh, with no record of what changed.
void ofGLSLRenderer::feedLighting(const Program& p) {
    const LitInputs& in = litInputs(p.in.program);
    for (int i = 0; i < 8; i++) {
        const EyeLight& e = lights[i];
        glUniform1i(in.on[i], e.on ? 1 : 0);
        // The shader skips a light that is off before reading its other uniforms, so their old
        // values do no harm.
        if (!e.on) continue;
        glUniform4fv(in.position[i], 1, e.position);
        glUniform3fv(in.spotDirection[i], 1, e.spotDirection);
        glUniform1f(in.spotCosCutoff[i], e.spotCosCutoff);
        glUniform1f(in.spotExponent[i], e.spotExponent);
        glUniform4fv(in.ambient[i], 1, e.ambient);
        glUniform4fv(in.diffuse[i], 1, e.diffuse);
        glUniform4fv(in.specular[i], 1, e.specular);
    }
    // When this is 1 the shader takes the vertex colour in place of the ambient and diffuse sent
    // below, alpha included. A mesh without colours of its own then shows the renderer's current
    // colour, which drawMesh feeds as a constant attribute.
    glUniform1i(in.colorAsMaterial, material.colorAsMaterial ? 1 : 0);
    glUniform4fv(in.materialAmbient, 1, material.ambient);
    glUniform4fv(in.materialDiffuse, 1, material.diffuse);
    glUniform4fv(in.materialSpecular, 1, material.specular);
    glUniform4fv(in.materialEmission, 1, material.emissive);
    // Zero is a valid value: the shader then uses a factor of 1 rather than call pow, whose result
    // for 0 to the power 0 is undefined in GLSL.
    glUniform1f(in.materialShininess, material.shininess);
}
