// ofVec2f and ofVec3f: the operators against a table of worked cases, the
// geometry (lengths, products, normalising, limits, rotations, angles), and
// mixing with ofPoint; all in float.

#include <gtest/gtest.h>

#include <type_traits>

#include "utils/ofMathConstants.h"
#include "utils/ofVec2f.h"
#include "utils/ofVec3f.h"

namespace {

// An absolute tolerance, which suits the small numbers used here; the largest expected coordinate
// is 40.
constexpr float kTol = 1e-5f;

// The checks are not fatal, so one failure reports every wrong coordinate. The label names the
// table row, since all rows of a table fail at the same line.
void expectVec(const ofVec2f& got, ofVec2f want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
}

void expectVec(const ofVec3f& got, ofVec3f want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.z, want.z, kTol) << what;
}

// A function that takes the window's point type.
float sumOfPoint(const ofPoint& p) {
    // All three coordinates count, so a z that is lost or left unset in a conversion changes the
    // sum.
    return p.x + p.y + p.z;
}

}  // namespace

// Plain floats with nothing else: arrays of them are packed for GL, and every
// result stays float.
static_assert(sizeof(ofVec2f) == 2 * sizeof(float) && std::is_trivially_copyable<ofVec2f>::value, "");
static_assert(sizeof(ofVec3f) == 3 * sizeof(float) && std::is_trivially_copyable<ofVec3f>::value, "");
// decltype only inspects the type and calls nothing; a double creeping into the return type would
// stop the build.
static_assert(std::is_same<decltype(ofVec2f().length()), float>::value, "");
static_assert(std::is_same<decltype(ofVec3f().angle(ofVec3f())), float>::value, "");
static_assert(std::is_same<decltype(ofPoint() + ofPoint()), ofVec3f>::value, "points add as vectors");
static_assert(std::is_same<decltype(ofVec2f() + ofPoint()), ofVec3f>::value, "a 2D vector and a point add in 3D");
// The int has to convert to the float scalar and must not pick an overload that yields a 3D
// vector.
static_assert(std::is_same<decltype(ofVec2f() * 2), ofVec2f>::value, "an int scalar keeps a 2D vector 2D");
// is_convertible looks at implicit conversions only, so explicit constructors remain possible.
static_assert(!std::is_convertible<float, ofVec2f>::value && !std::is_convertible<float, ofVec3f>::value,
              "a number never turns into a vector");
static_assert(!std::is_convertible<ofVec3f, ofVec2f>::value, "dropping z is asked for explicitly");

TEST(Vec2f, OperatorsByVectorsAndScalars) {
    // The values divide into exact binary fractions (1 / 4, 2 / -8), and the negative one makes a
    // lost sign show.
    const ofVec2f a(1, 2);
    const ofVec2f b(4, -8);
    const float s = 2;
    struct Case {
        const char* what;
        ofVec2f got, want;
    };
    // Products and quotients go coordinate by coordinate: a * b is (1 * 4, 2 * -8), not a dot
    // product. Scalars work from both sides, and the order matters: a - s is (-1, 0) but s - a is
    // (1, 0).
    const Case cases[] = {
        {"a + b", a + b, {5, -6}},  {"a - b", a - b, {-3, 10}},
        {"a * b", a * b, {4, -16}}, {"a / b", a / b, {0.25f, -0.25f}},
        {"a + s", a + s, {3, 4}},   {"a - s", a - s, {-1, 0}},
        {"a * s", a * s, {2, 4}},   {"a / s", a / s, {0.5f, 1}},
        {"s + a", s + a, {3, 4}},   {"s - a", s - a, {1, 0}},
        {"s * a", s * a, {2, 4}},   {"s / a", s / a, {2, 1}},
        {"-a", -a, {-1, -2}},       {"a * 3 (int)", a * 3, {3, 6}},
    };
    for (const Case& c : cases) expectVec(c.got, c.want, c.what);

    // The compound forms agree with the binary ones and return the vector.
    ofVec2f v = a;
    // Comparing addresses shows that the operator returns v itself and not a copy.
    EXPECT_EQ(&(v += b), &v);
    expectVec(v, a + b, "+=");
    // Each compound operator changes v, so it is set back to a before the next one.
    v = a;
    expectVec(v -= b, a - b, "-=");
    v = a;
    expectVec(v *= b, a * b, "*= vector");
    v = a;
    expectVec(v /= b, a / b, "/= vector");
    v = a;
    expectVec(v += s, a + s, "+= scalar");
    v = a;
    expectVec(v -= s, a - s, "-= scalar");
    v = a;
    expectVec(v *= s, a * s, "*= scalar");
    v = a;
    expectVec(v /= s, a / s, "/= scalar");

    EXPECT_TRUE(a == ofVec2f(1, 2));
    EXPECT_TRUE(a != b);
    // Checks != on equal vectors too, since an operator that is true for everything would pass the
    // line above.
    EXPECT_FALSE(a != ofVec2f(1, 2));
}

TEST(Vec3f, OperatorsByVectorsAndScalars) {
    const ofVec3f a(1, 2, 3);
    const ofVec3f b(4, -8, 0.5f);
    const float s = 4;
    struct Case {
        const char* what;
        ofVec3f got, want;
    };
    // The third coordinates get numbers of their own, such as 3 / 0.5 = 6, so a z handled like x
    // or y shows. 4 / 3 has no exact float, which is where the tolerance is needed.
    const Case cases[] = {
        {"a + b", a + b, {5, -6, 3.5f}},  {"a - b", a - b, {-3, 10, 2.5f}},
        {"a * b", a * b, {4, -16, 1.5f}}, {"a / b", a / b, {0.25f, -0.25f, 6}},
        {"a + s", a + s, {5, 6, 7}},      {"a - s", a - s, {-3, -2, -1}},
        {"a * s", a * s, {4, 8, 12}},     {"a / s", a / s, {0.25f, 0.5f, 0.75f}},
        {"s + a", s + a, {5, 6, 7}},      {"s - a", s - a, {3, 2, 1}},
        {"s * a", s * a, {4, 8, 12}},     {"s / a", s / a, {4, 2, 4.0f / 3}},
        {"-a", -a, {-1, -2, -3}},
    };
    for (const Case& c : cases) expectVec(c.got, c.want, c.what);

    ofVec3f v = a;
    EXPECT_EQ(&(v += b), &v);
    expectVec(v, a + b, "+=");
    v = a;
    expectVec(v -= b, a - b, "-=");
    v = a;
    expectVec(v *= b, a * b, "*= vector");
    v = a;
    expectVec(v /= b, a / b, "/= vector");
    v = a;
    expectVec(v += s, a + s, "+= scalar");
    v = a;
    expectVec(v -= s, a - s, "-= scalar");
    v = a;
    expectVec(v *= s, a * s, "*= scalar");
    v = a;
    expectVec(v /= s, a / s, "/= scalar");

    EXPECT_TRUE(a == ofVec3f(1, 2, 3));
    // Differs in z alone, which a comparison of only x and y would miss.
    EXPECT_TRUE(a != ofVec3f(1, 2, 4));
}

TEST(Vec2f, Geometry) {
    // Built on the 3-4-5 triangle: the points (1, 1) and (4, 5) below are also (3, 4) apart. The
    // dot product is 1 * 3 + 2 * -4 = -5.
    EXPECT_FLOAT_EQ(ofVec2f(3, 4).length(), 5);
    EXPECT_FLOAT_EQ(ofVec2f(3, 4).lengthSquared(), 25);
    EXPECT_FLOAT_EQ(ofVec2f(1, 1).distance(ofVec2f(4, 5)), 5);
    EXPECT_FLOAT_EQ(ofVec2f(1, 1).distanceSquared(ofVec2f(4, 5)), 25);
    EXPECT_FLOAT_EQ(ofVec2f(1, 2).dot(ofVec2f(3, -4)), -5);

    struct Case {
        const char* what;
        ofVec2f got, want;
    };
    // Limiting (3, 4) to 2.5 halves its length of 5, giving (1.5, 2). A limit of 0 or less gives
    // the zero vector and never flips the direction, and normalising zero gives zero instead of
    // dividing by it. About the pivot (1, 0), the point (2, 0) becomes the offset (1, 0), turns to
    // (0, 1) and moves back to (1, 1). Interpolation is not clamped, so a factor of 2 goes past
    // the target.
    const Case cases[] = {
        {"normalized", ofVec2f(3, 4).getNormalized(), {0.6f, 0.8f}},
        {"zero stays zero", ofVec2f().getNormalized(), {0, 0}},
        {"limited when longer", ofVec2f(3, 4).getLimited(2.5f), {1.5f, 2}},
        {"not when shorter", ofVec2f(3, 4).getLimited(10), {3, 4}},
        {"limit 0", ofVec2f(3, 4).getLimited(0), {0, 0}},
        {"limit below 0", ofVec2f(3, 4).getLimited(-1), {0, 0}},
        {"rotated 90: x toward y", ofVec2f(1, 0).getRotated(90), {0, 1}},
        {"rotated -90", ofVec2f(1, 0).getRotated(-90), {0, -1}},
        {"rotated 180", ofVec2f(2, 1).getRotated(180), {-2, -1}},
        {"rotated 45", ofVec2f(1, 1).getRotated(45), {0, 1.41421356f}},
        {"rotated about a pivot", ofVec2f(2, 0).getRotated(90, ofVec2f(1, 0)), {1, 1}},
        {"lerp a quarter", ofVec2f(0, 0).getLerped(ofVec2f(10, -20), 0.25f), {2.5f, -5}},
        {"lerp beyond", ofVec2f(0, 0).getLerped(ofVec2f(10, -20), 2), {20, -40}},
    };
    for (const Case& c : cases) expectVec(c.got, c.want, c.what);

    // The in-place forms change the vector and return it.
    ofVec2f v(3, 4);
    // normalize() returns the vector itself, so calls can be chained; the checks below rely on the
    // returned value in the same way.
    EXPECT_EQ(&v.normalize(), &v);
    expectVec(v, {0.6f, 0.8f}, "normalize");
    v.set(3, 4);
    expectVec(v.limit(2.5f), {1.5f, 2}, "limit");
    v.set(1, 0);
    expectVec(v.rotate(90), {0, 1}, "rotate");
    v.set(2, 0);
    expectVec(v.rotate(90, ofVec2f(1, 0)), {1, 1}, "rotate about a pivot");
    v.set(0, 0);
    expectVec(v.lerp(ofVec2f(10, -20), 0.25f), {2.5f, -5}, "lerp");

    struct AngleCase {
        ofVec2f a, b;
        float degrees;
    };
    // The 2D angle is in degrees and signed, positive from x toward y, so swapping the vectors
    // flips it: 90 one way, -90 the other. Opposite vectors give +180, lengths do not matter, and
    // a zero vector gives 0.
    const AngleCase angles[] = {
        {{1, 0}, {0, 1}, 90}, {{1, 0}, {0, -1}, -90}, {{1, 0}, {-1, 0}, 180}, {{2, 2}, {1, 1}, 0},
        {{1, 0}, {1, 1}, 45}, {{0, 1}, {1, 0}, -90},  {{0, 0}, {1, 0}, 0},
    };
    for (const AngleCase& c : angles) EXPECT_NEAR(c.a.angle(c.b), c.degrees, 1e-4f) << c.a.x << "," << c.a.y;
    // The angle turns a onto b.
    expectVec(ofVec2f(3, 1).getNormalized().getRotated(ofVec2f(3, 1).angle(ofVec2f(-1, 2))),
              ofVec2f(-1, 2).getNormalized(), "rotate by the angle");
}

TEST(Vec3f, Geometry) {
    // 2, 3 and 6 square to 4 + 9 + 36 = 49, hence the length 7; the two points below differ by the
    // same (2, 3, 6). The dot product is 4 + 10 + 18 = 32.
    EXPECT_FLOAT_EQ(ofVec3f(2, 3, 6).length(), 7);
    EXPECT_FLOAT_EQ(ofVec3f(2, 3, 6).lengthSquared(), 49);
    EXPECT_FLOAT_EQ(ofVec3f(1, 1, 1).distance(ofVec3f(3, 4, 7)), 7);
    EXPECT_FLOAT_EQ(ofVec3f(1, 1, 1).distanceSquared(ofVec3f(3, 4, 7)), 49);
    EXPECT_FLOAT_EQ(ofVec3f(1, 2, 3).dot(ofVec3f(4, 5, 6)), 32);

    const ofVec3f x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    struct Case {
        const char* what;
        ofVec3f got, want;
    };
    // The cross product is right-handed: (1, 2, 3) with (4, 5, 6) gives (2 * 6 - 3 * 5, 3 * 4 - 1
    // * 6, 1 * 5 - 2 * 4) = (-3, 6, -3). Rotation follows the same hand and ignores the axis's
    // length; 120 degrees about the diagonal moves each axis onto the next. A zero axis has no
    // direction, so the vector stays as it was.
    const Case cases[] = {
        {"x cross y is z", x.getCrossed(y), z},
        {"y cross z is x", y.getCrossed(z), x},
        {"z cross x is y", z.getCrossed(x), y},
        {"y cross x is -z", y.getCrossed(x), -z},
        {"worked cross", ofVec3f(1, 2, 3).getCrossed(ofVec3f(4, 5, 6)), {-3, 6, -3}},
        {"parallel cross is zero", ofVec3f(1, 2, 3).getCrossed(ofVec3f(2, 4, 6)), {0, 0, 0}},
        {"normalized", ofVec3f(2, 3, 6).getNormalized(), {2.0f / 7, 3.0f / 7, 6.0f / 7}},
        {"zero stays zero", ofVec3f().getNormalized(), {0, 0, 0}},
        {"limited", ofVec3f(2, 3, 6).getLimited(3.5f), {1, 1.5f, 3}},
        {"not limited", ofVec3f(2, 3, 6).getLimited(7.5f), {2, 3, 6}},
        {"limit 0", ofVec3f(2, 3, 6).getLimited(0), {0, 0, 0}},
        {"about z: x toward y", x.getRotated(90, z), y},
        {"about x: y toward z", y.getRotated(90, x), z},
        {"about y: z toward x", z.getRotated(90, y), x},
        {"axis length does not matter", x.getRotated(90, ofVec3f(0, 0, 5)), y},
        {"a third of a turn about the diagonal", x.getRotated(120, ofVec3f(1, 1, 1)), y},
        {"on the axis it stays", ofVec3f(2, 2, 2).getRotated(77, ofVec3f(1, 1, 1)), {2, 2, 2}},
        {"zero axis leaves it", ofVec3f(1, 2, 3).getRotated(90, ofVec3f()), {1, 2, 3}},
        {"lerp", ofVec3f(0, 0, 0).getLerped(ofVec3f(4, -8, 2), 0.75f), {3, -6, 1.5f}},
    };
    for (const Case& c : cases) expectVec(c.got, c.want, c.what);

    ofVec3f v = x;
    // Every result needs the old coordinates. Here z is 1 * 1 - 0 * 0 = 1, but it would come out 0
    // if the new x, which is 0, were stored before z was worked out.
    EXPECT_EQ(&v.cross(y), &v);
    expectVec(v, z, "cross in place");
    v = x;
    expectVec(v.rotate(90, z), y, "rotate in place");
    v.set(2, 3, 6);
    expectVec(v.normalize(), {2.0f / 7, 3.0f / 7, 6.0f / 7}, "normalize in place");
    v.set(2, 3, 6);
    expectVec(v.limit(3.5f), {1, 1.5f, 3}, "limit in place");
    v.set(0, 0, 0);
    expectVec(v.lerp(ofVec3f(4, -8, 2), 0.75f), {3, -6, 1.5f}, "lerp in place");

    // About z, 3D rotation turns the way 2D rotation does.
    const ofVec3f r = ofVec3f(3, -2, 0).getRotated(33, z);
    // Lifts the 2D result to z = 0 for the comparison. An uneven angle and a negative y keep a
    // wrong sign from cancelling out.
    expectVec(ofVec3f(ofVec2f(3, -2).getRotated(33)), r, "3D about z is 2D");

    struct AngleCase {
        ofVec3f a, b;
        float degrees;
    };
    // Unlike in 2D, the angle has no sign: x to y and y to x are both 90. Parallel vectors of
    // different length must give 0 and not NaN, which the arc cosine of a value rounded above 1
    // would be. A zero vector gives 0 here too.
    const AngleCase angles[] = {
        {x, y, 90}, {y, x, 90}, {x, -x, 180}, {{1, 1, 0}, x, 45}, {{3, 3, 3}, {1, 1, 1}, 0}, {{}, x, 0},
    };
    for (const AngleCase& c : angles) EXPECT_NEAR(c.a.angle(c.b), c.degrees, 1e-3f);
}

TEST(Vec, MixWithPoints) {
    const ofPoint p(1, 2, 3);
    // Copy initialisation compiles only if the point converts implicitly; q below needs the way
    // back as well, from the 3D product to a point.
    const ofVec3f v = p;
    expectVec(v, {1, 2, 3}, "point to 3D vector");
    const ofPoint q = v * 2;
    EXPECT_EQ(q.x, 2);
    EXPECT_EQ(q.y, 4);
    EXPECT_EQ(q.z, 6);
    expectVec(p + p, {2, 4, 6}, "point + point");
    expectVec(p - ofVec3f(1, 1, 1), {0, 1, 2}, "point - vector");
    expectVec(ofVec2f(5, 5) + p, {6, 7, 3}, "2D vector + point");

    // Written as an explicit construction, because it loses the z of 3.
    expectVec(ofVec2f(p), {1, 2}, "point to 2D vector drops z");
    const ofPoint flat = ofVec2f(7, 8);
    EXPECT_EQ(flat.z, 0);
    // The vector becomes a temporary point for the call; its missing z counts as 0, so the sum is
    // 7 + 8.
    EXPECT_EQ(sumOfPoint(ofVec2f(7, 8)), 15);
    EXPECT_EQ(sumOfPoint(ofVec3f(1, 2, 3)), 6);

    expectVec(ofVec3f(ofVec2f(1, 2)), {1, 2, 0}, "2D to 3D in the plane z = 0");
    expectVec(ofVec3f(ofVec2f(1, 2), 9), {1, 2, 9}, "2D to 3D in the plane z = 9");
    // Lying in the plane z = 0 adds nothing to the length, so both are 5.
    EXPECT_FLOAT_EQ(ofVec3f(3, 4, 0).length(), ofVec2f(3, 4).length());
}
