// ofShader: sources read from files, built by the current renderer, begun
// and ended, uniforms set through it; files watched while the live host
// runs. Touches the file system (at load and, live, once a begin), the
// renderer and the log.
#include "graphics/ofShader.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "graphics/ofCurrentRenderer.h"
#include "graphics/ofFbo.h"
#include "graphics/ofImage.h"
#include "graphics/ofMatrix4x4.h"
#include "utils/ofDataPath.h"
#include "utils/ofUtils.h"

namespace {

// Off until the host switches it on; while it is off, reloadIfChanged returns before it touches
// the file system.
bool watching = false;
// One line shared by all shaders, not one each: a later failure replaces an earlier one.
std::string liveError;

// The file's modification time in nanoseconds, 0 when it cannot be read.
long long stamp(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return 0;
    // Nanoseconds are added to the scaled seconds so that two saves within one second can still
    // differ: 5 s and 20 ns give 5000000020.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// An empty file counts as read and gives an empty text; false means only that the file could not
// be opened, and then *text is untouched.
bool readFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

}  // namespace

void ofShaderSetWatching(bool watch) {
    watching = watch;
}

// The reference is to the live string, so its text changes with later builds; copy it to keep a
// message.
const std::string& ofShaderGetLiveError() {
    return liveError;
}

ofShader::~ofShader() {
    // Released through the renderer that built the program, which need not be the current one.
    if (builtBy != nullptr) builtBy->releaseShader(slot);
}

bool ofShader::build(const std::string& vertSrc, const std::string& fragSrc, const std::string& vertOrigin,
                     const std::string& fragOrigin) {
    ofBaseRenderer& renderer = ofGetCurrentRenderer();
    // A program belongs to the renderer that keeps it.
    if (builtBy != nullptr && builtBy != renderer.keeper()) {
        builtBy->releaseShader(slot);
        // Cleared at once, so that if the build below fails the destructor does not release the
        // same program again.
        builtBy = nullptr;
    }
    const bool built =
        renderer.buildShader(slot, vertSrc.c_str(), fragSrc.c_str(), vertOrigin.c_str(), fragOrigin.c_str(), &error);
    if (!built) {
        liveError = error;
        return false;
    }
    builtBy = renderer.keeper();
    error.clear();
    liveError.clear();
    return true;
}

bool ofShader::load(const std::string& vertFile, const std::string& fragFile) {
    // Relative paths are in the sketch's data folder.
    const std::string vert = ofToDataPath(vertFile);
    const std::string frag = ofToDataPath(fragFile);
    std::string vertSrc;
    std::string fragSrc;
    // Vertex file first; the first that cannot be read ends the load before paths, stamps or
    // program change, so files loaded earlier stay watched.
    for (const std::string* path : {&vert, &frag}) {
        std::string* text = path == &vert ? &vertSrc : &fragSrc;
        if (!readFile(*path, text)) {
            error = "ofShader: " + *path + ": cannot be read";
            liveError = error;
            ofLog(OF_LOG_ERROR, "%s", error.c_str());
            return false;
        }
    }
    // Paths and stamps are kept before the build, so a shader whose first build fails is tried
    // again at a begin after its files change.
    vertPath = vert;
    fragPath = frag;
    vertStamp = stamp(vert);
    fragStamp = stamp(frag);
    return build(vertSrc, fragSrc, vert, frag);
}

bool ofShader::setupShaderFromSource(const std::string& vertSrc, const std::string& fragSrc) {
    // An empty vertPath is what stops reloadIfChanged, so files from an earlier load cannot
    // replace this source.
    vertPath.clear();
    fragPath.clear();
    return build(vertSrc, fragSrc, "source", "source");
}

void ofShader::reloadIfChanged() {
    if (!watching || vertPath.empty()) return;
    const long long v = stamp(vertPath);
    const long long f = stamp(fragPath);
    // Any difference counts, not just a newer time: restoring an older copy also rebuilds.
    if (v == vertStamp && f == fragStamp) return;
    // Stamped first: a broken edit is tried once, not at every begin.
    vertStamp = v;
    fragStamp = f;
    std::string vertSrc;
    std::string fragSrc;
    // An unreadable file keeps the old program and error. A missing file was stamped 0, so its
    // return changes the stamp and brings another try.
    if (!readFile(vertPath, &vertSrc) || !readFile(fragPath, &fragSrc)) return;
    ofShaderSlot fresh;
    // Built beside the old program, which stays when the edit is broken.
    ofBaseRenderer& renderer = ofGetCurrentRenderer();
    if (!renderer.buildShader(fresh, vertSrc.c_str(), fragSrc.c_str(), vertPath.c_str(), fragPath.c_str(), &error)) {
        liveError = error;
        return;
    }
    // Release comes before the assignment, since slot holds the handle of the old program.
    if (builtBy != nullptr) builtBy->releaseShader(slot);
    slot = fresh;
    builtBy = renderer.keeper();
    error.clear();
    liveError.clear();
}

void ofShader::begin() {
    // Comes before the isLoaded test, so that a corrected file can bring a shader with no program
    // to life.
    reloadIfChanged();
    if (!isLoaded()) return;
    ofGetCurrentRenderer().useShader(&slot);
}

void ofShader::end() {
    ofGetCurrentRenderer().useShader(nullptr);
}

void ofShader::setUniform1f(const char* name, float v) {
    ofGetCurrentRenderer().setUniformf(name, &v, 1);
}

void ofShader::setUniform2f(const char* name, float v0, float v1) {
    // The array lives only for this call, so the renderer has to take the values before it
    // returns.
    const float v[2] = {v0, v1};
    ofGetCurrentRenderer().setUniformf(name, v, 2);
}

void ofShader::setUniform3f(const char* name, float v0, float v1, float v2) {
    const float v[3] = {v0, v1, v2};
    ofGetCurrentRenderer().setUniformf(name, v, 3);
}

void ofShader::setUniform4f(const char* name, float v0, float v1, float v2, float v3) {
    const float v[4] = {v0, v1, v2, v3};
    ofGetCurrentRenderer().setUniformf(name, v, 4);
}

void ofShader::setUniform1i(const char* name, int v) {
    ofGetCurrentRenderer().setUniformi(name, v);
}

void ofShader::setUniformMatrix4f(const char* name, const ofMatrix4x4& m) {
    ofGetCurrentRenderer().setUniformMatrix4(name, m.m);
}

void ofShader::setUniformTexture(const char* name, ofImage& image, int unit) {
    ofGetCurrentRenderer().setUniformImage(name, image.getTextureSlot(), image.getPixels(), image.getWidth(),
                                           image.getHeight(), unit);
}

void ofShader::setUniformTexture(const char* name, const ofFbo& buffer, int unit) {
    ofGetCurrentRenderer().setUniformBuffer(name, buffer.getSlot(), unit);
}
