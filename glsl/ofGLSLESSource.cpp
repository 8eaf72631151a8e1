// The version-line rewrite for GLSL ES 3.00 sources. Touches nothing.
#include "glsl/ofGLSLESSource.h"

#include <cstring>

namespace {

constexpr const char* kHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n";

}  // namespace

std::string ofGLSLESSource(const char* source) {
    const char* p = source;
    int line = 1;
    // Blank lines before the version line are allowed; comments are not
    // looked into (a version line must come first anyway).
    const char* lineStart = p;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') {
        if (*p == '\n') {
            line++;
            lineStart = p + 1;
        }
        p++;
    }
    std::string out = kHeader;
    const char* rest = source;
    const char* q = p;
    if (*q == '#') {
        q++;
        while (*q == ' ' || *q == '\t') q++;
        if (std::strncmp(q, "version", 7) == 0) {
            const char* end = std::strchr(q, '\n');
            rest = end != nullptr ? end + 1 : q + std::strlen(q);
            line++;
            (void)lineStart;
        } else {
            line = 1;
        }
    } else {
        line = 1;
    }
    // The text after the version line keeps its numbers.
    out += "#line " + std::to_string(line) + "\n";
    out += rest;
    return out;
}
