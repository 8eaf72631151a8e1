// PI, TWO_PI, HALF_PI, DEG_TO_RAD and RAD_TO_DEG as float constants. Header
// only; touches nothing.
//
// Floats, not doubles: a sketch's arithmetic is float (ofRandom, ofNoise,
// ofMap, the vectors and the drawing calls all take floats), and a double
// constant would silently widen `angle * TWO_PI` to double. Each value is the
// nearest float to the exact one.
//
// They live in an inline namespace so that a program with its own global PI
// can still name ours as ofMathConstants::PI, and each is left out when a
// macro of the same name already exists (some C headers define PI), so that
// including this after such a header still compiles; that macro is then the
// one in use. M_PI and the other <cmath> macros have other names and never clash.
#pragma once

inline namespace ofMathConstants {

#ifndef PI
constexpr float PI = 3.14159265358979323846f;
#endif
#ifndef TWO_PI
constexpr float TWO_PI = 6.28318530717958647693f;
#endif
#ifndef HALF_PI
constexpr float HALF_PI = 1.57079632679489661923f;
#endif
#ifndef DEG_TO_RAD
constexpr float DEG_TO_RAD = 0.0174532925199432957692f;  // PI / 180
#endif
#ifndef RAD_TO_DEG
constexpr float RAD_TO_DEG = 57.2957795130823208768f;  // 180 / PI
#endif

}  // namespace ofMathConstants
