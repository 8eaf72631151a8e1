// Command-line parsing for the render command; numbers are read as typed
// decimals (no floating point), so that frame times are exact. Touches nothing
// outside its arguments.
#include "render/ofRenderOptions.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "render/ofVideoOutput.h"

namespace {

// 10^18 still fits a long long; longer numbers are refused.
constexpr int kMaxDigits = 18;
// Rates and lengths: 9 decimals at most keep the exact products in range.
constexpr int kMaxFraction = 9;
// Times: the clock counts whole milliseconds.
constexpr int kTimeFraction = 3;
// Elapsed times up to 10^12 s keep milliseconds and frame arithmetic in range.
constexpr long long kMaxSecondsUnits = 1000000000000LL;
// The most frames one clip may have: the window counts them in an int.
constexpr long long kMaxFrames = 2147483647LL;
// Only absurd sizes are refused here; the GL limit is checked on the context.
constexpr int kMaxSide = 1 << 20;

// The result fits a long long up to n = 18, and the scales parsed here stop at 9; n = 0 gives 1.
// Staying in integers is what keeps a rate such as 29.97 exact.
long long pow10(int n) {
    long long p = 1;
    for (int i = 0; i < n; i++) p *= 10;
    return p;
}

// Reads an unsigned decimal such as 2, 2.5 or .25; *why says what is wrong.
bool parseDecimal(const std::string& text, int maxFraction, ofRenderDecimal* out, std::string* why) {
    // The lower-case copy serves only the word test below, so INF and Infinity are recognised in
    // any case. The digit loop reads the original text.
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const char* body = lower.c_str();
    if (*body == '-') body++;
    // Tested before the sign, with a leading minus skipped, so -inf is reported as not finite
    // rather than as negative.
    if (std::strcmp(body, "inf") == 0 || std::strcmp(body, "infinity") == 0 || std::strcmp(body, "nan") == 0) {
        *why = "is not finite";
        return false;
    }
    // Refuses every other text with a leading minus, -0 included, so the digit loop never meets a
    // sign in front.
    if (!text.empty() && text[0] == '-') {
        *why = "is negative";
        return false;
    }
    long long units = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            // Zeros ahead of the first other digit do not count toward kMaxDigits, so 007 has one
            // digit. After the point they must count, since each one moves the scale: 0.05 gives
            // units 5, scale 2 and two digits.
            if (digits == 0 && c == '0' && !point) continue;  // leading zeros
            // Checked before the multiplication, so units stays below 10^18 and cannot overflow.
            if (++digits > kMaxDigits) {
                *why = "has too many digits";
                return false;
            }
            units = units * 10 + (c - '0');
            // Decimals are counted as typed, before trailing zeros are dropped: with a limit of 3,
            // 1.5000 is refused although 1.5 would pass.
            if (point && ++scale > maxFraction) {
                *why = maxFraction == kTimeFraction ? "has more than 3 decimals (the clock counts milliseconds)"
                                                    : "has more than 9 decimals";
                return false;
            }
        } else {
            *why = "is not a decimal number";
            return false;
        }
    }
    // Catches the empty string and a lone point, which go through the loop without an error and
    // would otherwise read as 0.
    const bool anyDigit = text.find_first_of("0123456789") != std::string::npos;
    if (!anyDigit) {
        *why = "is not a decimal number";
        return false;
    }
    // 30.0 is 30: the smallest exact fraction keeps later products small.
    while (scale > 0 && units % 10 == 0) {
        // For 2.50, units goes from 250 to 25 and scale from 2 to 1. A zero value always ends with
        // scale 0.
        units /= 10;
        scale--;
    }
    // Written only after every check, so a refused text leaves *out as it was.
    out->units = units;
    out->scale = scale;
    return true;
}

// "OPTION 'VALUE' WHY", the shape of most usage errors.
std::string describe(const std::string& option, const std::string& value, const std::string& why) {
    std::string line = option;
    line += " '";
    line += value;
    line += "' ";
    line += why;
    return line;
}

bool isZero(const ofRenderDecimal& d) {
    return d.units == 0;
}

// d within [0, kMaxSecondsUnits] seconds.
bool inSecondsRange(const ofRenderDecimal& d) {
    // The limit itself can need 128 bits: 10^12 times 10^9, for nine decimals, is 10^21.
    // Multiplying the limit instead of dividing units keeps the fraction in the comparison, so
    // 1000000000000.5 is too large.
    return static_cast<__int128>(d.units) <= static_cast<__int128>(kMaxSecondsUnits) * pow10(d.scale);
}

// Accepts digits only: no sign, space or point. The cap of 18 characters, leading zeros included,
// keeps v below 10^18, so the loop cannot overflow and maxValue can be tested once at the end.
// *out changes only on success.
bool parseInt(const std::string& text, long long maxValue, long long* out) {
    if (text.empty() || text.size() > 18) return false;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > maxValue) return false;
    *out = v;
    return true;
}

// With --replay: each time's frame number at the rate, which must be whole
// and within the window's int, with no two times on one frame.
bool replayFrames(ofRenderOptions* o, const std::string& fpsText, std::string* error) {
    // Zero units mean that no rate was given, since the parser refuses an explicit --fps 0.
    if (o->fps.units == 0) {
        *error = "--replay needs --fps: the rate its frames are drawn at";
        return false;
    }
    // A time of ms / 1000 seconds at units / 10^scale frames per second falls on frame ms * units
    // / (1000 * 10^scale). For 2.5 s at 30 fps that is 2500 * 30 / 1000 = 75. At 29.97 fps den is
    // 100000, and 100 s falls on frame 2997.
    const __int128 den = static_cast<__int128>(1000) * pow10(o->fps.scale);
    for (std::size_t i = 0; i < o->atMillis.size(); i++) {
        // Up to 10^15 milliseconds times up to 10^12 rate units would overflow 64 bits.
        const __int128 num = static_cast<__int128>(o->atMillis[i]) * o->fps.units;
        // A remainder means the time lies between two frames. 0.01 s at 30 fps gives 300 / 1000,
        // which is refused instead of rounded.
        if (num % den != 0) {
            *error = "--at time '" + o->atTexts[i] + "' is not on a frame at --fps " + fpsText +
                     " (--replay writes whole frames)";
            return false;
        }
        // Frame numbers start at 0, so the highest one allowed is one below the largest frame
        // count; the count up to and including it still fits an int.
        if (num / den > kMaxFrames - 1) {
            *error = "--at time '" + o->atTexts[i] + "' is more than " + std::to_string(kMaxFrames) +
                     " frames at --fps " + fpsText;
            return false;
        }
        const long long frame = static_cast<long long>(num / den);
        // atFrames grows in step with i, so entry j belongs to atTexts[j]; this needs atFrames to
        // be empty on entry. Times typed differently can still collide: 2 and 2.0 are both frame
        // 60 at 30 fps.
        for (std::size_t j = 0; j < i; j++) {
            if (o->atFrames[j] == frame) {
                *error = "--at times '" + o->atTexts[j] + "' and '" + o->atTexts[i] + "' are the same frame at --fps " +
                         fpsText;
                return false;
            }
        }
        o->atFrames.push_back(frame);
    }
    return true;
}

}  // namespace

// Each missing decimal adds one factor of ten: 2.5 is units 25 with scale 1, and two steps give
// 2500. A scale above 3 would skip the loop and return units unconverted, so --at parses with
// kTimeFraction first. It also checks inSecondsRange, which keeps the result at 10^15 or less.
long long ofRenderMillis(const ofRenderDecimal& seconds) {
    long long millis = seconds.units;
    for (int i = seconds.scale; i < 3; i++) millis *= 10;
    return millis;
}

// Works in two stages: the loop reads and checks each option by itself, then the tests after it
// check the combination, so options may come in any order. *o must arrive with its default values,
// because the later tests take an unset mode, dpi or paper as not given. On failure *o may be
// partly filled.
bool ofParseRenderOptions(int argc, char** argv, ofRenderOptions* o, std::string* error) {
    bool fpsSet = false;
    bool secondsSet = false;
    bool fromSet = false;
    bool rangeSet = false;
    bool formatSet = false;
    bool scaleSet = false;
    bool tileSet = false;
    std::string fpsText;
    int modes = 0;
    // Counts changes of mode, not mode options: --at 1 --at 2 is one mode with two times, while
    // --at 1 --video a.mp4 makes two and is refused after the loop.
    auto modeSeen = [&](ofRenderMode m) {
        if (o->mode != m) modes++;
        o->mode = m;
    };
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // Advances i past the value, so that the loop does not read it again as an option.
        auto value = [&](std::string* v) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *v = argv[++i];
            return true;
        };
        std::string v;
        std::string why;
        if (arg == "--help" || arg == "-h") {
            // Returns at once, without reading later options or checking combinations, so a caller
            // has to test help before it relies on mode or the frame counts. An error in an
            // earlier option is still reported first.
            o->help = true;
            return true;
        } else if (arg == "--at") {
            modeSeen(OF_RENDER_STILLS);
            const std::size_t before = o->atTexts.size();
            // Takes times up to the next argument that begins with two dashes. A single dash does
            // not stop it, so -1 reaches parseDecimal and is reported as negative.
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
                const std::string t = argv[++i];
                ofRenderDecimal d;
                if (!parseDecimal(t, kTimeFraction, &d, &why)) {
                    *error = describe("--at time", t, why);
                    return false;
                }
                if (!inSecondsRange(d)) {
                    *error = "--at time '" + t + "' is too large";
                    return false;
                }
                // Text and milliseconds are added together, so one index means the same time in
                // both lists. replayFrames relies on this when it quotes a time in an error.
                o->atTexts.push_back(t);
                o->atMillis.push_back(ofRenderMillis(d));
            }
            // Compared with the count before this option, so a second --at without times is
            // refused even when the first one had some.
            if (o->atTexts.size() == before) {
                *error = "--at needs at least one time in seconds";
                return false;
            }
        } else if (arg == "--out") {
            if (!value(&o->outDir)) return false;
            if (o->outDir.empty()) {
                *error = "--out needs a folder";
                return false;
            }
            o->outDirGiven = true;
        } else if (arg == "--video") {
            modeSeen(OF_RENDER_VIDEO);
            if (!value(&o->videoPath)) return false;
        } else if (arg == "--audio") {
            if (!value(&o->audioPath)) return false;
            const std::string& a = o->audioPath;
            // Requires at least one character before the extension, and lower case: a.wav passes,
            // .wav and a.WAV do not.
            if (a.size() < 5 || a.compare(a.size() - 4, 4, ".wav") != 0) {
                *error = "--audio '" + a + "' must end in .wav";
                return false;
            }
        } else if (arg == "--frames") {
            modeSeen(OF_RENDER_FRAMES);
            if (!value(&o->framesDir)) return false;
            if (o->framesDir.empty()) {
                *error = "--frames needs a folder";
                return false;
            }
        } else if (arg == "--null") {
            modeSeen(OF_RENDER_NULL);
        } else if (arg == "--replay") {
            o->replay = true;
        } else if (arg == "--fps" || arg == "--seconds" || arg == "--from") {
            if (!value(&v)) return false;
            ofRenderDecimal d;
            // --from is a moment on the clock, so it is held to whole milliseconds. --fps and
            // --seconds are only multiplied as exact fractions and may have nine decimals.
            if (!parseDecimal(v, arg == "--from" ? kTimeFraction : kMaxFraction, &d, &why)) {
                *error = describe(arg, v, why);
                return false;
            }
            if (arg == "--fps") {
                // A rate of 0 would give a clip no frames, and replayFrames would take it as
                // missing.
                if (isZero(d)) {
                    *error = "--fps '" + v + "' must be above 0";
                    return false;
                }
                // Compared whole: 1000.5 is above 1000 though its integer part is not.
                if (d.units > 1000 * pow10(d.scale)) {
                    *error = "--fps '" + v + "' is above 1000";
                    return false;
                }
                // The typed text is kept beside the value for later messages, since d has lost its
                // trailing zeros.
                o->fps = d;
                fpsText = v;
                fpsSet = true;
            } else {
                if (!inSecondsRange(d)) {
                    *error = describe(arg, v, "is too large");
                    return false;
                }
                (arg == "--seconds" ? o->seconds : o->from) = d;
                (arg == "--seconds" ? secondsSet : fromSet) = true;
            }
        } else if (arg == "--size") {
            if (!value(&v)) return false;
            // Only the first x splits the text. In 640x480x2 the second part is 480x2, which
            // parseInt then refuses.
            const std::size_t x = v.find('x');
            long long w = 0;
            long long h = 0;
            if (x == std::string::npos || !parseInt(v.substr(0, x), 1LL << 40, &w) ||
                !parseInt(v.substr(x + 1), 1LL << 40, &h)) {
                *error = "--size '" + v + "' is not WIDTHxHEIGHT";
                return false;
            }
            if (w == 0 || h == 0) {
                *error = "--size '" + v + "' is empty";
                return false;
            }
            // parseInt lets sides up to 2^40 through, so that an oversized one gets this message
            // and not the one about the form. The test has to come before the casts to int below.
            if (w > kMaxSide || h > kMaxSide) {
                *error = "--size '" + v + "' is larger than " + std::to_string(kMaxSide) + " pixels a side";
                return false;
            }
            o->width = static_cast<int>(w);
            o->height = static_cast<int>(h);
            o->sizeGiven = true;
        } else if (arg == "--jobs") {
            if (!value(&v)) return false;
            long long n = 0;
            // 0 is refused because in the options it stands for a --jobs that was not given.
            if (!parseInt(v, 4096, &n) || n == 0) {
                *error = "--jobs '" + v + "' is not a count from 1 to 4096";
                return false;
            }
            o->jobs = static_cast<int>(n);
        } else if (arg == "--range") {
            if (!value(&v)) return false;
            // Only the form is checked here. Whether the range lies inside the clip has to wait
            // until --fps and --seconds are both known.
            const std::size_t colon = v.find(':');
            if (colon == std::string::npos || !parseInt(v.substr(0, colon), 1LL << 50, &o->first) ||
                !parseInt(v.substr(colon + 1), 1LL << 50, &o->count) || o->count == 0) {
                *error = "--range '" + v + "' is not FIRST:COUNT with COUNT above 0";
                return false;
            }
            rangeSet = true;
        } else if (arg == "--renderer") {
            if (!value(&v)) return false;
            if (!ofParseRendererKind(v, &o->renderer)) {
                *error = "--renderer '" + v + "' is not gl or glsl";
                return false;
            }
            o->rendererGiven = true;
        } else if (arg == "--format") {
            if (!value(&v)) return false;
            if (v == "png") {
                o->format = OF_RENDER_FORMAT_PNG;
            } else if (v == "svg") {
                o->format = OF_RENDER_FORMAT_SVG;
            } else if (v == "pdf") {
                o->format = OF_RENDER_FORMAT_PDF;
            } else {
                *error = "--format '" + v + "' is not png, svg or pdf";
                return false;
            }
            formatSet = true;
        } else if (arg == "--scale" || arg == "--tile") {
            if (!value(&v)) return false;
            long long n = 0;
            const bool scale = arg == "--scale";
            // The upper bound goes through parseInt and the lower one is tested apart: 1 to 256
            // for a scale, 16 to 2^20 for a tile side.
            if (!parseInt(v, scale ? 256 : 1 << 20, &n) || n < (scale ? 1 : 16)) {
                *error = describe(arg, v,
                                  scale ? "is not a whole factor from 1 to 256" : "is not a side of 16 pixels or more");
                return false;
            }
            (scale ? o->scale : o->tile) = static_cast<int>(n);
            (scale ? scaleSet : tileSet) = true;
        } else if (arg == "--dpi") {
            if (!value(&v)) return false;
            ofRenderDecimal d;
            // parseDecimal fills why only when it refuses the text. For 0 or 100001 it stays
            // empty, and the general reason is used instead.
            if (!parseDecimal(v, kMaxFraction, &d, &why) || isZero(d) || d.units > 100000 * pow10(d.scale)) {
                *error = describe("--dpi", v, why.empty() ? "is not a resolution above 0 and up to 100000" : why);
                return false;
            }
            // An accepted value is above 0, which lets the checks after the loop use dpi > 0.0 to
            // mean that --dpi was given.
            o->dpi = static_cast<double>(d.units) / static_cast<double>(pow10(d.scale));
        } else if (arg == "--paper") {
            if (!value(&v)) return false;
            // ISO A sizes in millimetres, portrait, and US letter.
            struct Paper {
                const char* name;
                double w, h;
            };
            static const Paper papers[] = {{"A0", 841, 1189}, {"A1", 594, 841},        {"A2", 420, 594},
                                           {"A3", 297, 420},  {"A4", 210, 297},        {"A5", 148, 210},
                                           {"A6", 105, 148},  {"letter", 215.9, 279.4}};
            bool found = false;
            for (const Paper& paper : papers) {
                // Case is ignored in the match but the table's spelling is stored, so a4 is kept
                // as A4.
                if (strcasecmp(v.c_str(), paper.name) == 0) {
                    o->paper = paper.name;
                    o->paperWidthMm = paper.w;
                    o->paperHeightMm = paper.h;
                    found = true;
                }
            }
            if (!found) {
                *error = "--paper '" + v + "' is not A0 to A6 or letter";
                return false;
            }
        } else {
            *error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Format, scale and tile need flags because their stored values cannot show whether they were
    // typed: --scale 1 equals the default and is still refused with --video.
    if ((formatSet || scaleSet || tileSet || o->dpi > 0.0 || !o->paper.empty()) && o->mode != OF_RENDER_STILLS) {
        *error = "--format, --scale, --tile, --dpi and --paper are for --at";
        return false;
    }
    // The paper is known in millimetres only; without a resolution ofRenderPaperScale has no pixel
    // count to work from.
    if (!o->paper.empty() && o->dpi <= 0.0) {
        *error = "--paper needs --dpi: the resolution it is printed at";
        return false;
    }
    if (!o->paper.empty() && scaleSet) {
        *error = "give --paper or --scale, not both: the paper picks the scale";
        return false;
    }
    if (o->format != OF_RENDER_FORMAT_PNG && (scaleSet || tileSet)) {
        *error = "--scale and --tile are for --format png; a vector file has no pixels to scale";
        return false;
    }
    // An explicit --jobs 1 passes, as does no --jobs at all, which leaves jobs at 0.
    if (o->format == OF_RENDER_FORMAT_PDF && o->jobs > 1) {
        *error = "--format pdf writes one file: it takes no --jobs";
        return false;
    }

    if (modes == 0) {
        *error = "nothing to render: give --at, --video, --frames or --null";
        return false;
    }
    if (modes > 1) {
        *error = "give only one of --at, --video, --frames and --null";
        return false;
    }
    if (o->replay && o->mode != OF_RENDER_STILLS) {
        *error = "--replay is for --at; --video and --frames draw every frame already";
        return false;
    }
    if (o->mode == OF_RENDER_STILLS) {
        if (!o->audioPath.empty()) {
            *error = "--audio is for a clip: --video, --frames or --null";
            return false;
        }
        if ((fpsSet && !o->replay) || secondsSet || fromSet || rangeSet) {
            *error = "--at takes no --fps, --seconds, --from or --range (--fps only with --replay)";
            return false;
        }
        // Stills finish here, so totalFrames, first and count keep their defaults; the number of
        // times is the size of atTexts.
        if (o->replay) return replayFrames(o, fpsText, error);
        return true;
    }
    if (o->outDirGiven) {
        *error = "--out is for --at; --video and --frames name their own output";
        return false;
    }
    if (!fpsSet || !secondsSet) {
        *error = std::string(o->mode == OF_RENDER_VIDEO    ? "--video"
                             : o->mode == OF_RENDER_FRAMES ? "--frames"
                                                           : "--null") +
                 " needs --fps and --seconds";
        return false;
    }
    if (o->mode == OF_RENDER_VIDEO) {
        if (!ofMakeVideoOutput(o->videoPath)) {
            *error = "--video '" + o->videoPath + "' must end in " + ofVideoOutputExtensions();
            return false;
        }
        // Without --size, width and height still hold their defaults, so the check has to wait
        // until the sketch's own size is known.
        if (o->sizeGiven && !ofCheckRenderSize(*o, error)) return false;
        // The rate is passed as a fraction, units over 10^scale: 29.97 becomes 2997 / 100.
        if (!ofMakeVideoOutput(o->videoPath)->acceptsRate(o->fps.units, pow10(o->fps.scale), fpsText, error)) {
            return false;
        }
    }
    // Frames k with k / fps < seconds: ceil(seconds * fps).
    const __int128 num = static_cast<__int128>(o->seconds.units) * o->fps.units;
    const __int128 den = static_cast<__int128>(pow10(o->seconds.scale)) * pow10(o->fps.scale);
    // Adding den - 1 before the division rounds up. 1.01 s at 30 fps is 3030 / 100, and (3030 +
    // 99) / 100 gives 31, because frame 30, at 1.0 s, still lies inside the clip. An exact 2 s at
    // 30 fps stays at 60.
    const __int128 total = (num + den - 1) / den;
    // The rate is above 0 by now, so this happens only for a length of 0.
    if (total == 0) {
        *error = "--seconds " + std::string("gives no frames at this --fps");
        return false;
    }
    // Frames are counted in an int from the window down: 2^31 - 1 at most.
    if (total > kMaxFrames) {
        *error = "--seconds and --fps give more than " + std::to_string(kMaxFrames) + " frames";
        return false;
    }
    o->totalFrames = static_cast<long long>(total);
    if (rangeSet) {
        // Testing first against the total beforehand keeps the subtraction positive. Of 300
        // frames, 290:10 passes and 290:11 is refused.
        if (o->first >= o->totalFrames || o->count > o->totalFrames - o->first) {
            *error = "--range " + std::to_string(o->first) + ":" + std::to_string(o->count) + " is outside the " +
                     std::to_string(o->totalFrames) + " frames of the clip";
            return false;
        }
    } else {
        o->first = 0;
        o->count = o->totalFrames;
    }
    return true;
}

bool ofCheckRenderSize(const ofRenderOptions& o, std::string* error) {
    if (o.mode != OF_RENDER_VIDEO) return true;
    const std::unique_ptr<ofVideoOutput> format = ofMakeVideoOutput(o.videoPath);
    // A path with no matching format passes here; the parser has already refused it with its own
    // message. The error names the source of the size, so that a user who gave no --size is told
    // to give one.
    if (format && format->needsEvenSize() && (o.width % 2 != 0 || o.height % 2 != 0)) {
        *error = (o.sizeGiven ? "--size " : "the sketch's size ") + std::to_string(o.width) + "x" +
                 std::to_string(o.height) + ": an " + format->extensions().front() + " needs an even width and height" +
                 (o.sizeGiven ? "" : "; give --size");
        return false;
    }
    return true;
}

std::string ofRenderUsage(const std::string& program) {
    return "usage: " + program +
           " MODE [options]\n"
           "Renders the sketch offscreen, frame by frame on an exact clock, and prints\n"
           "the path of every file it writes.\n"
           "\n"
           "modes (one of):\n"
           "  --at T...            one PNG per elapsed time T (seconds), named\n"
           "                       SKETCH-Ts.png with T as typed, in --out; each is drawn\n"
           "                       as the sketch's first frames, so a sketch that keeps\n"
           "                       state from frame to frame (trails, counters moved in\n"
           "                       update) needs --replay\n"
           "  --video FILE         an .mp4 (H.264) or .gif of --seconds at --fps\n"
           "  --frames DIR         a PNG sequence SKETCH-NNNNN.png of --seconds at --fps\n"
           "  --null               draw the frames of --seconds at --fps, write nothing\n"
           "                       (for timing); the rate goes to stderr\n"
           "\n"
           "options:\n"
           "  --out DIR            folder for --at (default out/; created if its parent exists)\n"
           "  --fps N              frames per second, a decimal above 0 (at most 50 for .gif)\n"
           "  --seconds S          length of the clip; frame k is at FROM + k/N\n"
           "  --from T             elapsed time of the first frame (default 0)\n"
           "  --range FIRST:COUNT  only frames FIRST .. FIRST+COUNT-1 of the clip (a video\n"
           "                       then holds just those; sequence numbers stay global)\n"
           "  --audio FILE.wav     the sketch's sound alone, each frame's exact span of\n"
           "                       samples (an .mp4 carries it too, as AAC)\n"
           "  --size WxH           frame size (default: the size the sketch asks for;\n"
           "                       even for .mp4)\n"
           "  --jobs N             processes rendering contiguous parts (default 1); each\n"
           "                       starts the sketch from setup, so the frames equal one\n"
           "                       job's only when they depend on the time alone\n"
           "  --format png|svg|pdf what --at writes: PNGs (default), an SVG per time, or\n"
           "                       one PDF SKETCH.pdf with a page per time (SKETCH-Ts.pdf\n"
           "                       for one time)\n"
           "  --scale K            PNG pictures of K times the sketch's pixels each way; the\n"
           "                       sketch draws at its own size, drawn in tiles when larger\n"
           "                       than the GL allows\n"
           "  --tile N             largest tile side in pixels (default: the GL's limit)\n"
           "  --dpi N              print resolution: in the PNG (pHYs), the SVG's size in\n"
           "                       millimetres, the PDF's page size\n"
           "  --paper A0..A6|letter  with --dpi: the largest scale that fits the paper\n"
           "  --replay             with --at and --fps N: draw every frame from the start\n"
           "                       at N fps and write the stills at the times asked, each\n"
           "                       exactly frame T*N of --frames (T*N must be whole)\n"
           "  --renderer gl|glsl   the fixed-function GL renderer (default) or the GLSL one\n"
           "                       (GL 3.3 core); the same pixels on Mesa (RINGS_RENDERER\n"
           "                       too picks it)\n"
           "  --help               this text\n"
           "\n"
           "exit status: 0 done, 1 failed, 2 usage error, 130 interrupted\n";
}

int ofRenderPaperScale(const ofRenderOptions& o, int width, int height) {
    if (o.paper.empty() || o.dpi <= 0.0 || width <= 0 || height <= 0) return 1;
    // The paper turned as the sketch is: landscape for a wide sketch.
    double pw = o.paperWidthMm;
    double ph = o.paperHeightMm;
    // Swaps the sides only when the orientations differ. A square sketch counts as not wide, so
    // the paper stays portrait.
    if ((width > height) != (pw > ph)) std::swap(pw, ph);
    const double pixelsW = pw / 25.4 * o.dpi;
    const double pixelsH = ph / 25.4 * o.dpi;
    // The tighter side decides. A 1024x768 sketch on A4 at 300 dpi turns the paper to 297 x 210
    // mm, about 3508 x 2480 pixels; the ratios are about 3.43 and 3.23, so the scale is 3.
    const double k = std::min(pixelsW / width, pixelsH / height);
    // The cap equals the largest --scale and is applied before the cast, so a huge ratio never
    // reaches the int. The cast drops the fraction, which gives 0 for a sketch larger than the
    // paper.
    return k >= 256.0 ? 256 : static_cast<int>(k);
}
