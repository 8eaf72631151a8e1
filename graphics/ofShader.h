// ofShader, a vertex and a fragment shader drawn through: loaded from files
// or from source, and while begun everything the runtime draws goes through
// it, fed the built-in inputs (attributes position, color, texcoord, normal;
// uniforms modelViewProjectionMatrix, modelViewMatrix, projectionMatrix,
// normalMatrix, globalColor). Built and drawn by the current renderer.
#pragma once

#include <sys/types.h>
#include <string>

#include "graphics/ofBaseRenderer.h"

class ofFbo;
class ofImage;
class ofMatrix4x4;

class ofShader {
public:
    ofShader() = default;
    ~ofShader();
    ofShader(const ofShader&) = delete;  // the renderer's program has one owner
    ofShader& operator=(const ofShader&) = delete;

    // Reads both files and builds them. On failure (a file missing, a compile
    // or link error) logs one error line naming the file, the stage and the
    // driver's message, returns false and keeps the program it had.
    bool load(const std::string& vertPath, const std::string& fragPath);
    // The same from the sources themselves; the error line names "source".
    bool setupShaderFromSource(const std::string& vertSrc, const std::string& fragSrc);
    bool isLoaded() const { return slot.program != 0; }

    // Everything drawn between begin and end goes through the program. A
    // shader loaded from files while the live host runs is built again at
    // its next begin once a file has changed; a broken edit keeps the last
    // good program (and its error is shown over the frame).
    void begin();
    void end();

    // Uniforms of the program, between begin and end (a name the program
    // does not use is ignored); a name given as a literal allocates nothing. Values set before a rebuild are set again
    // by the sketch: a rebuilt program starts from its defaults.
    void setUniform1f(const char* name, float v);
    void setUniform2f(const char* name, float v0, float v1);
    void setUniform3f(const char* name, float v0, float v1, float v2);
    void setUniform4f(const char* name, float v0, float v1, float v2, float v3);
    void setUniform1i(const char* name, int v);
    void setUniformMatrix4f(const char* name, const ofMatrix4x4& m);
    // A sampler2D reads the image or buffer on texture unit `unit`; unit 0 is
    // the one drawn images use, so give others 1 and up.
    void setUniformTexture(const char* name, ofImage& image, int unit);
    void setUniformTexture(const char* name, const ofFbo& buffer, int unit);
    // The same with the name in a string.
    void setUniform1f(const std::string& name, float v) { setUniform1f(name.c_str(), v); }
    void setUniform2f(const std::string& name, float v0, float v1) { setUniform2f(name.c_str(), v0, v1); }
    void setUniform3f(const std::string& name, float v0, float v1, float v2) { setUniform3f(name.c_str(), v0, v1, v2); }
    void setUniform4f(const std::string& name, float v0, float v1, float v2, float v3) {
        setUniform4f(name.c_str(), v0, v1, v2, v3);
    }
    void setUniform1i(const std::string& name, int v) { setUniform1i(name.c_str(), v); }
    void setUniformMatrix4f(const std::string& name, const ofMatrix4x4& m) { setUniformMatrix4f(name.c_str(), m); }
    void setUniformTexture(const std::string& name, ofImage& image, int unit) {
        setUniformTexture(name.c_str(), image, unit);
    }
    void setUniformTexture(const std::string& name, const ofFbo& buffer, int unit) {
        setUniformTexture(name.c_str(), buffer, unit);
    }

    // The last error line of a load or rebuild; empty after a success.
    const std::string& getError() const { return error; }

private:
    bool build(const std::string& vertSrc, const std::string& fragSrc, const std::string& vertOrigin,
               const std::string& fragOrigin);
    void reloadIfChanged();

    ofShaderSlot slot;
    ofBaseRenderer* builtBy = nullptr;
    std::string vertPath;
    std::string fragPath;
    long long vertStamp = 0;  // the files' modification times when last read
    long long fragStamp = 0;
    std::string error;
};

// While the live host runs, shaders loaded from files are rebuilt when their
// files change, and a build error is kept for the host to show over the
// frame. Set by the host.
void ofShaderSetWatching(bool watch);
// The error line of the last failed shader build since the last success of
// that shader, or empty; the host draws it over the frame.
const std::string& ofShaderGetLiveError();
