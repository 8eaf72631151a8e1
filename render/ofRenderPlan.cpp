// The render plan: frame times on the fixed step, file names, the split into
// contiguous pieces. Touches nothing outside its own values.
#include "render/ofRenderPlan.h"

#include <climits>

#include "utils/ofFixedStepClock.h"

ofRenderPlan::ofRenderPlan(const ofRenderOptions& options, const std::string& sketch)
    : opts(options), sketchName(sketch) {
    // The width comes from the whole clip's frame total, not this run's range, so runs of
    // different ranges of one clip pad alike. 100001 frames end at number 100000 and give six
    // digits; 90 frames give two, raised to the minimum of five.
    if (opts.mode != OF_RENDER_STILLS && opts.totalFrames > 0) {
        // Every number of a sequence has as many digits as the last one.
        numberWidth = static_cast<int>(std::to_string(opts.totalFrames - 1).size());
        if (numberWidth < 5) numberWidth = 5;
    }
}

long long ofRenderPlan::frameCount() const {
    if (opts.mode == OF_RENDER_STILLS) return static_cast<long long>(opts.atMillis.size());
    return opts.count;
}

// The rate is units over ten to the power of scale, which keeps decimals exact: units 2997 with
// scale 2 is 2997/100.
long long ofRenderPlan::fpsDenominator() const {
    long long d = 1;
    for (int i = 0; i < opts.fps.scale; i++) d *= 10;
    return d;
}

long long ofRenderPlan::frameMillis(long long n) const {
    if (opts.mode == OF_RENDER_STILLS) return opts.atMillis[static_cast<std::size_t>(n)];
    return ofFixedStepMillis(ofRenderMillis(opts.from), opts.first + n, fpsNumerator(), fpsDenominator());
}

ofExactTime ofRenderPlan::frameTime(long long n) const {
    __int128 num = 0;
    __int128 den = 1000;
    if (opts.mode == OF_RENDER_STILLS) {
        num = opts.atMillis[static_cast<std::size_t>(n)];
    } else {
        // from + (first + n) * den / num seconds, over 1000 * num.
        const __int128 fpsNum = fpsNumerator();
        // Widened before multiplying, so the products are formed in 128 bits. At 30 fps from 0,
        // clip frame 1 gives 1000 over 30000, which reduces to 1/30.
        num = static_cast<__int128>(ofRenderMillis(opts.from)) * fpsNum +
              static_cast<__int128>(opts.first + n) * 1000 * fpsDenominator();
        den = 1000 * fpsNum;
    }
    // Euclid's algorithm: a ends as the greatest common divisor. A time of zero leaves a equal to
    // den, so the result is 0/1.
    __int128 a = num;
    __int128 b = den;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    if (a > 1) {
        num /= a;
        den /= a;
    }
    ofExactTime t;
    // Rates with many decimals far out in time need more than 64 bits even
    // reduced: those frames keep their whole milliseconds.
    if (num > LLONG_MAX || den > LLONG_MAX) {
        t.num = frameMillis(n);
        t.den = 1000;
        return t;
    }
    t.num = static_cast<long long>(num);
    t.den = static_cast<long long>(den);
    return t;
}

std::string ofRenderPlan::pngPath(long long n) const {
    if (opts.mode == OF_RENDER_STILLS) {
        // Several times in a PDF are its pages: one file for all of them.
        if (opts.format == OF_RENDER_FORMAT_PDF && opts.atTexts.size() > 1) {
            return ofRenderJoinPath(opts.outDir, sketchName + ".pdf");
        }
        const char* ext = opts.format == OF_RENDER_FORMAT_SVG   ? "s.svg"
                          : opts.format == OF_RENDER_FORMAT_PDF ? "s.pdf"
                                                                : "s.png";
        return ofRenderJoinPath(opts.outDir, sketchName + "-" + opts.atTexts[static_cast<std::size_t>(n)] + ext);
    }
    // Numbered by position in the clip, not in the run: with first 120, frame 5 of the run is
    // 00125.
    std::string number = std::to_string(opts.first + n);
    if (static_cast<int>(number.size()) < numberWidth) number.insert(0, numberWidth - number.size(), '0');
    return ofRenderJoinPath(opts.framesDir, sketchName + "-" + number + ".png");
}

// Empty for the modes that have no folder to make.
std::string ofRenderPlan::outputFolder() const {
    switch (opts.mode) {
        case OF_RENDER_STILLS: return opts.outDir;
        case OF_RENDER_FRAMES: return opts.framesDir;
        case OF_RENDER_VIDEO: return ofRenderFolderOf(opts.videoPath);
        case OF_RENDER_NULL:
        case OF_RENDER_NO_MODE: break;
    }
    return std::string();
}

int ofRenderPlan::jobCount() const {
    long long jobs = opts.jobs > 0 ? opts.jobs : 1;
    const long long frames = frameCount();
    // Capped to the frames first and raised to one after, so a run with no frames still gets one
    // job.
    if (jobs > frames) jobs = frames;
    if (jobs < 1) jobs = 1;
    return static_cast<int>(jobs);
}

// The first `extra` pieces take one frame more, and each start is shifted by the longer pieces
// before it: 10 frames in 3 pieces give counts 4, 3, 3 starting at 0, 4, 7. `pieces` must not be
// zero, and callers must pass the same number for every i or the pieces will not meet.
ofRenderPiece ofRenderPlan::piece(int i, int pieces) const {
    const long long total = frameCount();
    const long long base = total / pieces;
    const long long extra = total % pieces;
    ofRenderPiece p;
    p.first = i * base + (i < extra ? i : extra);
    p.count = base + (i < extra ? 1 : 0);
    return p;
}

std::string ofRenderSketchName(const std::string& program) {
    std::string base = program;
    const std::size_t slash = base.find_last_of('/');
    if (slash != std::string::npos) base = base.substr(slash + 1);
    const std::string suffix = "-render";
    // The strict comparison keeps a program called just "-render" from ending up with an empty
    // name.
    if (base.size() > suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0) {
        base = base.substr(0, base.size() - suffix.size());
    }
    return base;
}

std::string ofRenderJoinPath(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string ofRenderFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // A file directly under the root, such as /a.mp4, would otherwise give an empty folder.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
