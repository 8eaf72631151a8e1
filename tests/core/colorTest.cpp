// ofColor: its constructors and layout, HSB both ways against the table of
// known colours, round trips, 0xRRGGBB both ways, and blending.

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "graphics/ofColor.h"

namespace {

// Checks the colour class by building colours from RGB, HSB or hex values and comparing the
// results with hand-worked numbers. The table of known colours is read in both directions, so one
// row pins the conversion from HSB and the conversion back. Grids of computed colours then cover
// the round trips, where the starting value is itself the expected answer. Channels run on a 0 to
// 255 float scale, and the tests share only constant data, so they can run in any order.
struct Rgba {
    float r, g, b, a;
};

// EXPECT_NEAR does not stop the test, so one call can report several wrong channels, each labelled
// with `what`. A NaN channel fails too, because its difference is never within the tolerance.
void expectColor(const ofColor& c, Rgba want, const char* what) {
    EXPECT_NEAR(c.r, want.r, 1e-3f) << what;
    EXPECT_NEAR(c.g, want.g, 1e-3f) << what;
    EXPECT_NEAR(c.b, want.b, 1e-3f) << what;
    EXPECT_NEAR(c.a, want.a, 1e-3f) << what;
}

// The six pure hues, the halfway hues, greys and tints: hue, saturation and
// brightness on 0..255 scales with the RGB each names.
struct Known {
    const char* name;
    float h, s, v;
    float r, g, b;
};
// A full turn of hue is 255, so neighbouring pure hues lie 42.5 apart; orange at 21.25 is half a
// step from red, which puts green at 127.5. Pink has half saturation, so its lower channels are
// half of 128. Greys, white and black must carry hue 0 and saturation 0, because the table is also
// compared with what the getters return.
const Known kKnown[] = {
    {"red", 0.0f, 255.0f, 255.0f, 255.0f, 0.0f, 0.0f},
    {"orange", 21.25f, 255.0f, 255.0f, 255.0f, 127.5f, 0.0f},
    {"yellow", 42.5f, 255.0f, 255.0f, 255.0f, 255.0f, 0.0f},
    {"green", 85.0f, 255.0f, 255.0f, 0.0f, 255.0f, 0.0f},
    {"cyan", 127.5f, 255.0f, 255.0f, 0.0f, 255.0f, 255.0f},
    {"blue", 170.0f, 255.0f, 255.0f, 0.0f, 0.0f, 255.0f},
    {"magenta", 212.5f, 255.0f, 255.0f, 255.0f, 0.0f, 255.0f},
    {"dark red", 0.0f, 255.0f, 128.0f, 128.0f, 0.0f, 0.0f},
    {"pale blue", 170.0f, 127.5f, 255.0f, 127.5f, 127.5f, 255.0f},
    {"pink", 0.0f, 127.5f, 128.0f, 128.0f, 64.0f, 64.0f},
    {"grey", 0.0f, 0.0f, 128.0f, 128.0f, 128.0f, 128.0f},
    {"white", 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
    {"black", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
};

}  // namespace

TEST(Color, ConstructorsAndLayout) {
    static_assert(std::is_polymorphic<ofColor>::value, "ofColor keeps its virtual destructor");
    // With 8-byte pointers this is 8 + 16 = 24 bytes; another data member would break the build
    // here.
    static_assert(sizeof(ofColor) == sizeof(void*) + 4 * sizeof(float), "four floats after the vtable, nothing more");
    static_assert(!std::is_convertible<float, ofColor>::value, "a number never turns into a colour unasked");
    expectColor(ofColor(), {0, 0, 0, 0}, "default: transparent black");
    expectColor(ofColor(10, 20, 30), {10, 20, 30, 255}, "rgb");
    expectColor(ofColor(10, 20, 30, 40), {10, 20, 30, 40}, "rgba");
    expectColor(ofColor(77), {77, 77, 77, 255}, "grey");
    expectColor(ofColor(77, 9), {77, 77, 77, 9}, "grey and alpha");
}

TEST(Color, FromHsbGivesTheKnownColours) {
    for (const Known& k : kKnown) {
        expectColor(ofColor::fromHsb(k.h, k.s, k.v), {k.r, k.g, k.b, 255}, k.name);
    }
    expectColor(ofColor::fromHsb(85, 255, 255, 64), {0, 255, 0, 64}, "alpha passed through");
}

TEST(Color, FromHsbWrapsHueAndClampsTheRest) {
    struct Case {
        const char* what;
        float h, s, v;
        Rgba want;
    };
    // Hue is cyclic while saturation and brightness stop at their ends: -42.5 becomes 212.5,
    // magenta. For -1e-6, adding 255 in float rounds to exactly 255, so a wrapped hue equal to the
    // full turn must still come out red.
    const Case cases[] = {
        {"hue 255 is red again", 255, 255, 255, {255, 0, 0, 255}},
        {"hue 510 too", 510, 255, 255, {255, 0, 0, 255}},
        {"negative hue counts back", -42.5f, 255, 255, {255, 0, 255, 255}},
        {"a tiny negative hue is red", -1e-6f, 255, 255, {255, 0, 0, 255}},
        {"saturation above 255", 0, 300, 255, {255, 0, 0, 255}},
        {"negative saturation is grey", 170, -5, 100, {100, 100, 100, 255}},
        {"brightness above 255", 85, 255, 1000, {0, 255, 0, 255}},
        {"negative brightness is black", 85, 255, -3, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) expectColor(ofColor::fromHsb(c.h, c.s, c.v), c.want, c.what);
}

TEST(Color, HueSaturationBrightnessOfTheKnownColours) {
    for (const Known& k : kKnown) {
        const ofColor c(k.r, k.g, k.b);
        EXPECT_NEAR(c.getHue(), k.h, 1e-3f) << k.name;
        EXPECT_NEAR(c.getSaturation(), k.s, 1e-3f) << k.name;
        EXPECT_NEAR(c.getBrightness(), k.v, 1e-3f) << k.name;
    }
    // Just short of red going round the wheel: below 255, never 255 itself.
    const float h = ofColor(255, 0, 1).getHue();
    // One part in 255 of a 42.5 step is about 0.167, so the hue is near 254.833. The bounds reject
    // both an unwrapped -0.167 and a result rounded up to 255.
    EXPECT_GT(h, 254.0f);
    EXPECT_LT(h, 255.0f);
}

TEST(Color, HsbRoundTrips) {
    // HSB -> RGB -> HSB over a grid of chromatic colours.
    for (int hi = 0; hi < 34; hi++) {
        for (int si = 0; si < 5; si++) {
            for (int vi = 0; vi < 5; vi++) {
                // Hue stops at 33 * 7.5 = 247.5, since 255 would read back as 0. Saturation and
                // brightness run from 15 to 255, never 0, because a grey or black has no hue to
                // recover.
                const float h = static_cast<float>(hi) * 7.5f;
                const float s = 15.0f + static_cast<float>(si) * 60.0f;
                const float v = 15.0f + static_cast<float>(vi) * 60.0f;
                const ofColor c = ofColor::fromHsb(h, s, v);
                EXPECT_NEAR(c.getHue(), h, 0.01f) << h << " " << s << " " << v;
                EXPECT_NEAR(c.getSaturation(), s, 0.01f) << h << " " << s << " " << v;
                EXPECT_NEAR(c.getBrightness(), v, 0.01f) << h << " " << s << " " << v;
            }
        }
    }
    // RGB -> HSB -> RGB over a grid of every kind of colour, greys included.
    for (int ri = 0; ri <= 5; ri++) {
        for (int gi = 0; gi <= 5; gi++) {
            for (int bi = 0; bi <= 5; bi++) {
                const float r = static_cast<float>(ri) * 51.0f;
                const float g = static_cast<float>(gi) * 51.0f;
                const float b = static_cast<float>(bi) * 51.0f;
                const ofColor c(r, g, b, 33);
                // The three HSB values carry no alpha, so it is passed separately. For greys the
                // hue does not matter, as saturation 0 gives equal channels.
                const ofColor back = ofColor::fromHsb(c.getHue(), c.getSaturation(), c.getBrightness(), c.a);
                expectColor(back, {r, g, b, 33}, "rgb round trip");
            }
        }
    }
}

TEST(Color, HexBothWays) {
    struct Case {
        int hex;
        Rgba rgb;
    };
    const Case cases[] = {
        {0xFF0000, {255, 0, 0, 255}},     {0x00FF00, {0, 255, 0, 255}},        {0x0000FF, {0, 0, 255, 255}},
        {0xFF8000, {255, 128, 0, 255}},   {0x123456, {0x12, 0x34, 0x56, 255}}, {0x000000, {0, 0, 0, 255}},
        {0xFFFFFF, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        expectColor(ofColor::fromHex(c.hex), c.rgb, "fromHex");
        EXPECT_EQ(ofColor::fromHex(c.hex).getHex(), c.hex);
    }
    expectColor(ofColor::fromHex(0x123456, 10), {0x12, 0x34, 0x56, 10}, "alpha given");
    // The value does not fit a positive int and arrives negative, so the sign bits must not leak
    // into red.
    expectColor(ofColor::fromHex(static_cast<int>(0xAB123456u)), {0x12, 0x34, 0x56, 255}, "top byte ignored");

    // 127.5 gives 0x80, 127.4 gives 0x7F and 0.5 gives 0x01. The last one tells this rule from
    // rounding halves to even, which would give 0.
    EXPECT_EQ(ofColor(127.5f, 127.4f, 0.5f).getHex(), 0x807F01) << "rounded to nearest, halves away from 0";
    EXPECT_EQ(ofColor(300, -4, 12.4f).getHex(), 0xFF000C) << "clamped";
    EXPECT_EQ(ofColor(0, 0, 0, 0).getHex(), 0x000000) << "alpha left out";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the cast.
    EXPECT_EQ(ofColor(nan, 255, nan).getHex(), 0x00FF00) << "NaN counts as 0";
}

TEST(Color, LerpMovesAllFourComponents) {
    const ofColor from(0, 0, 0, 0);
    const ofColor to(255, 100, 50, 255);
    struct Case {
        float amount;
        Rgba want;
    };
    // Starting from all zeros, each expected channel is the target times the amount. Amounts
    // outside 0 to 1 extrapolate without clamping, alpha included: 2.0 takes 255 to 510 and -0.2
    // takes it to -51.
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0}},         {0.5f, {127.5f, 50, 25, 127.5f}}, {1.0f, {255, 100, 50, 255}},
        {2.0f, {510, 200, 100, 510}}, {-0.2f, {-51, -20, -10, -51}},
    };
    for (const Case& c : cases) {
        expectColor(from.getLerped(to, c.amount), c.want, "getLerped");
        ofColor moved = from;
        // The in-place form must return the same object, not a copy, so that calls can be chained.
        EXPECT_EQ(&moved.lerp(to, c.amount), &moved);
        expectColor(moved, c.want, "lerp");
    }
    expectColor(from, {0, 0, 0, 0}, "getLerped leaves its colour");
}
