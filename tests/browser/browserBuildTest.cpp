// What the browser build computes in place of the C library, checked here
// against glibc: the circle table and the random generator; and the page's
// URL parameters and shader version rewrite, which are plain text work.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ofWebPageParams.h"
#include "glsl/ofGLSLESSource.h"
#include "graphics/ofCircleTable.h"
#include "utils/ofFixedStepClock.h"
#include "utils/ofGlibcRandom.h"

namespace {

std::uint32_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

// Every resolution a sketch can ask for, corner by corner, bit for bit
// against glibc's cosf and sinf on the walk ofSetCircleResolution takes.
TEST(CircleTable, EqualsGlibcAtEveryResolution) {
    static float table[1024][2];
    int wrong = 0;
    for (int n = 2; n <= 1024; n++) {
        ofFillCircleTable(n, table);
        const float step = static_cast<float>(6.283185307179586 / static_cast<double>(static_cast<float>(n)));
        float angle = 0.0f;
        for (int i = 0; i < n; i++) {
            if (bits(table[i][0]) != bits(cosf(angle)) || bits(table[i][1]) != bits(sinf(angle))) {
                if (wrong++ < 5) ADD_FAILURE() << "n=" << n << " i=" << i << " angle=" << angle;
            }
            angle += step;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Seeds of every kind: 0 (taken as 1), small, the int range's edges and
// beyond (a negative 32-bit word), a clock-like one.
TEST(GlibcRandom, DrawsWhatRandDraws) {
    const unsigned int seeds[] = {0u, 1u, 2u, 42u, 12345u, 2147483647u, 2147483648u, 4294967295u, 1767225600u};
    for (unsigned int seed : seeds) {
        std::srand(seed);
        ofGlibcRandom g;
        g.seed(seed);
        for (int k = 0; k < 100000; k++) {
            const int want = std::rand();
            const int got = g.next();
            if (want != got) {
                ADD_FAILURE() << "seed " << seed << " draw " << k << ": " << got << " instead of " << want;
                break;
            }
        }
    }
}

TEST(GlibcRandom, UnseededIsSeedOneAndACopyDrawsAgain) {
    std::srand(1);
    ofGlibcRandom g;
    for (int k = 0; k < 1000; k++) ASSERT_EQ(g.next(), std::rand()) << "draw " << k;
    // The whole state in the object: a copy goes on with the same numbers.
    const ofGlibcRandom saved = g;
    std::vector<int> first(100);
    for (int& v : first) v = g.next();
    g = saved;
    for (int k = 0; k < 100; k++) EXPECT_EQ(g.next(), first[static_cast<std::size_t>(k)]);
}

TEST(WebPageParams, ReadsTheQuery) {
    struct Case {
        const char* query;
        long long startMillis;
        long long fpsNum;
        long long fpsDen;
        std::size_t problems;
        bool startSet;
        bool stepped;
        bool pause;
        bool uncapped;
    };
    const Case cases[] = {
        {"", 0, 0, 1, 0, false, false, false, false},
        {"?t=7&pause=1", 7000, 0, 1, 0, true, false, true, false},
        {"t=7.25&fps=30", 7250, 30, 1, 0, true, true, false, false},
        {"?fps=29.970&uncapped=1", 0, 2997, 100, 0, false, true, false, true},
        {"?t=7%2E5&pause", 7500, 0, 1, 0, true, false, true, false},
        {"?t=.5&other=x&&pause=0", 500, 0, 1, 0, true, false, false, false},
        {"?t=1.0005", 0, 0, 1, 1, false, false, false, false},
        {"?t=-1&fps=0&pause=2", 0, 0, 1, 3, false, false, false, false},
        {"?t=abc&fps=1e3&uncapped=maybe", 0, 0, 1, 3, false, false, false, false},
        {"?t=1000000000001", 0, 0, 1, 1, false, false, false, false},
        {"?t=1000000000000", 1000000000000000LL, 0, 1, 0, true, false, false, false},
        {"?fps=0.000000001", 0, 1, 1000000000, 0, false, true, false, false},
        {"?fps=1.0000000001", 0, 0, 1, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const ofWebPageParams p = ofParseWebPageParams(c.query, &problems);
        EXPECT_EQ(p.startMillis, c.startMillis) << c.query;
        EXPECT_EQ(p.startSet, c.startSet) << c.query;
        EXPECT_EQ(p.stepped, c.stepped) << c.query;
        if (c.stepped) {
            EXPECT_EQ(p.fpsNum, c.fpsNum) << c.query;
            EXPECT_EQ(p.fpsDen, c.fpsDen) << c.query;
        }
        EXPECT_EQ(p.pause, c.pause) << c.query;
        EXPECT_EQ(p.uncapped, c.uncapped) << c.query;
        EXPECT_EQ(problems.size(), c.problems) << c.query;
    }
    std::vector<std::string> problems;
    ofParseWebPageParams("?fps=abc", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("fps='abc'"), std::string::npos) << problems[0];
}

// Frame k at t + k / fps, floored to the millisecond, as the render command
// steps it, and exactly as a fraction.
TEST(WebPageParams, StepsTheClockAsTheRenderCommand) {
    const ofWebPageParams p = ofParseWebPageParams("?t=7&fps=30", nullptr);
    EXPECT_EQ(ofWebFrameMillis(p, 0), 7000);
    EXPECT_EQ(ofWebFrameMillis(p, 1), 7033);
    EXPECT_EQ(ofWebFrameMillis(p, 3), 7100);
    EXPECT_EQ(ofWebFrameMillis(p, 1000000), ofFixedStepMillis(7000, 1000000, 30, 1));
    long long num = 0;
    long long den = 0;
    ofWebFrameTime(p, 1, &num, &den);
    EXPECT_EQ(num, 211);  // 7 + 1/30
    EXPECT_EQ(den, 30);
    const ofWebPageParams ntsc = ofParseWebPageParams("?fps=29.97", nullptr);
    EXPECT_EQ(ofWebFrameMillis(ntsc, 1), 33);
    EXPECT_EQ(ofWebFrameMillis(ntsc, 2997), 100000);
    const ofWebPageParams still = ofParseWebPageParams("?t=2.5", nullptr);
    ofWebFrameTime(still, 0, &num, &den);
    EXPECT_EQ(num, 5);
    EXPECT_EQ(den, 2);
}

TEST(GLSLESSource, RewritesTheVersionLineKeepingLineNumbers) {
    const std::string header =
        "#version 300 es\nprecision highp float;\nprecision highp int;\n"
        "precision highp sampler2D;\n";
    struct Case {
        const char* source;
        std::string want;
    };
    const Case cases[] = {
        {"#version 330\nvoid main() {}\n", header + "#line 2\nvoid main() {}\n"},
        {"\n\n  # version 330 core\r\nin vec4 p;\n", header + "#line 4\nin vec4 p;\n"},
        {"void main() {}\n", header + "#line 1\nvoid main() {}\n"},
        {"#define X 1\n", header + "#line 1\n#define X 1\n"},
        {"#version 330", header + "#line 2\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(ofGLSLESSource(c.source), c.want) << c.source;
}
