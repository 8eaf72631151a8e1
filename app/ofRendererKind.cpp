// The renderer choice, and its installing: the one place a window's choice
// reaches the programmable back-end.
#include "app/ofRendererKind.h"

#include <cstdio>
#include <cstdlib>

#include "glsl/ofGLSLRenderer.h"
#include "graphics/ofCurrentRenderer.h"

namespace {
bool sketchChose = false;
ofRendererKind sketchKind = OF_RENDERER_GL;
bool userPicked = false;
ofRendererKind userKind = OF_RENDERER_GL;
bool envWarned = false;
}  // namespace

void ofSetRendererKind(ofRendererKind kind) {
    sketchChose = true;
    sketchKind = kind;
}

void ofPickRendererKind(ofRendererKind kind) {
    userPicked = true;
    userKind = kind;
}

bool ofParseRendererKind(const std::string& text, ofRendererKind* kind) {
    if (text == "gl") {
        *kind = OF_RENDERER_GL;
        return true;
    }
    if (text == "glsl") {
        *kind = OF_RENDERER_GLSL;
        return true;
    }
    return false;
}

const char* ofRendererKindName(ofRendererKind kind) {
    return kind == OF_RENDERER_GLSL ? "glsl" : "gl";
}

ofRendererKind ofGetRendererKind() {
    if (sketchChose) return sketchKind;
    if (userPicked) return userKind;
    const char* env = std::getenv("RINGS_RENDERER");
    if (env == nullptr || *env == '\0') return OF_RENDERER_GL;
    ofRendererKind kind = OF_RENDERER_GL;
    if (ofParseRendererKind(env, &kind)) return kind;
    if (!envWarned) {
        std::fprintf(stderr, "RINGS_RENDERER '%s' is not gl or glsl; using gl\n", env);
        envWarned = true;
    }
    return OF_RENDERER_GL;
}

void ofInstallRenderer(ofRendererKind kind) {
    // The GL renderer is the default one: it needs no installing, and a
    // renderer a test set stays in place.
    if (kind == OF_RENDERER_GLSL) ofSetCurrentRenderer(&ofGLSLRenderer::instance());
}
