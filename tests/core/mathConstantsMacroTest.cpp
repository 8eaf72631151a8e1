// The maths constants next to a C header that defines PI as a macro (some
// do): including the runtime after it still compiles, the macro stays in
// use, and the other constants are still ours.

#define PI 3.14159265358979323846  // as such a header writes it: a double

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "rings.h"

TEST(MathConstants, GiveWayToAnEarlierMacro) {
    static_assert(std::is_same<decltype(PI), double>::value, "the macro's PI");
    static_assert(std::is_same<decltype(TWO_PI), const float>::value, "our TWO_PI");
    EXPECT_EQ(PI, M_PI);
    EXPECT_EQ(HALF_PI, static_cast<float>(M_PI / 2.0));
    // The vectors' rotation does not depend on PI's spelling.
    EXPECT_NEAR(ofVec2f(1, 0).getRotated(90).y, 1.0f, 1e-6f);
}
