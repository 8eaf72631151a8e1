// ofVec2f, a 2D vector of two floats: arithmetic, length, distance, dot
// product, normalising, limiting, rotation in degrees, interpolation and
// angles. Header only; float arithmetic, touches nothing else.
#pragma once

#include <cmath>

#include "app/ofPoint.h"
#include "utils/ofMath.h"

class ofVec2f {
public:
    ofVec2f() : x(0.0f), y(0.0f) {}
    ofVec2f(float x_, float y_) : x(x_), y(y_) {}
    // Drops z. Explicit: an ofPoint turns into an ofVec3f implicitly, and two
    // implicit ways would make ofPoint arithmetic ambiguous.
    explicit ofVec2f(const ofPoint& p) : x(p.x), y(p.y) {}

    // As an ofPoint with z = 0, for the calls that take one.
    operator ofPoint() const { return ofPoint(x, y, 0.0f); }

    ofVec2f& set(float x_, float y_) {
        x = x_;
        y = y_;
        return *this;
    }

    ofVec2f& operator+=(const ofVec2f& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    ofVec2f& operator-=(const ofVec2f& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // Component by component.
    ofVec2f& operator*=(const ofVec2f& v) {
        x *= v.x;
        y *= v.y;
        return *this;
    }
    ofVec2f& operator/=(const ofVec2f& v) {
        x /= v.x;
        y /= v.y;
        return *this;
    }
    // A scalar applies to both components; dividing by 0 gives what float
    // division gives (infinities, NaN for 0 / 0).
    ofVec2f& operator+=(float s) {
        x += s;
        y += s;
        return *this;
    }
    ofVec2f& operator-=(float s) {
        x -= s;
        y -= s;
        return *this;
    }
    ofVec2f& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    ofVec2f& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    float length() const { return std::sqrt(lengthSquared()); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const ofVec2f& p) const { return std::sqrt(distanceSquared(p)); }
    float distanceSquared(const ofVec2f& p) const {
        const float dx = p.x - x;
        const float dy = p.y - y;
        return dx * dx + dy * dy;
    }
    float dot(const ofVec2f& v) const { return x * v.x + y * v.y; }

    // Scales to length 1; a zero vector stays zero (no NaN).
    ofVec2f& normalize() {
        const float len = length();
        if (len > 0.0f) {
            x /= len;
            y /= len;
        }
        return *this;
    }
    ofVec2f getNormalized() const { return ofVec2f(*this).normalize(); }

    // Shortens to length max when longer; a max of 0 or less gives zero.
    ofVec2f& limit(float max) {
        if (!(max > 0.0f)) return set(0.0f, 0.0f);
        const float lenSq = lengthSquared();
        if (lenSq > max * max) *this *= max / std::sqrt(lenSq);
        return *this;
    }
    ofVec2f getLimited(float max) const { return ofVec2f(*this).limit(max); }

    // Turns by angle degrees about the origin, x toward y: with the window's
    // y downward that is clockwise on screen, as ofRotate turns.
    ofVec2f& rotate(float angle) {
        const float rad = ofDegToRad(angle);
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        return set(x * c - y * s, x * s + y * c);
    }
    // The same about pivot.
    ofVec2f& rotate(float angle, const ofVec2f& pivot) {
        set(x - pivot.x, y - pivot.y);
        rotate(angle);
        return set(x + pivot.x, y + pivot.y);
    }
    ofVec2f getRotated(float angle) const { return ofVec2f(*this).rotate(angle); }
    ofVec2f getRotated(float angle, const ofVec2f& pivot) const { return ofVec2f(*this).rotate(angle, pivot); }

    // Moves amount of the way to target: 0 stays, 1 arrives; outside 0..1 extrapolates.
    ofVec2f& lerp(const ofVec2f& target, float amount) {
        return set(x + (target.x - x) * amount, y + (target.y - y) * amount);
    }
    ofVec2f getLerped(const ofVec2f& target, float amount) const { return ofVec2f(*this).lerp(target, amount); }

    // The signed angle in degrees that turns this vector's direction onto v's,
    // in [-180, 180], positive in rotate's direction; 0 when either is zero.
    float angle(const ofVec2f& v) const { return ofRadToDeg(std::atan2(x * v.y - y * v.x, x * v.x + y * v.y)); }

    float x;
    float y;
};

inline ofVec2f operator-(const ofVec2f& v) {
    return ofVec2f(-v.x, -v.y);
}
inline ofVec2f operator+(ofVec2f a, const ofVec2f& b) {
    return a += b;
}
inline ofVec2f operator-(ofVec2f a, const ofVec2f& b) {
    return a -= b;
}
inline ofVec2f operator*(ofVec2f a, const ofVec2f& b) {
    return a *= b;
}
inline ofVec2f operator/(ofVec2f a, const ofVec2f& b) {
    return a /= b;
}
inline ofVec2f operator+(ofVec2f a, float s) {
    return a += s;
}
inline ofVec2f operator-(ofVec2f a, float s) {
    return a -= s;
}
inline ofVec2f operator*(ofVec2f a, float s) {
    return a *= s;
}
inline ofVec2f operator/(ofVec2f a, float s) {
    return a /= s;
}
inline ofVec2f operator+(float s, ofVec2f a) {
    return a += s;
}
inline ofVec2f operator-(float s, const ofVec2f& a) {
    return ofVec2f(s - a.x, s - a.y);
}
inline ofVec2f operator*(float s, ofVec2f a) {
    return a *= s;
}
inline ofVec2f operator/(float s, const ofVec2f& a) {
    return ofVec2f(s / a.x, s / a.y);
}
// Exact comparison of both components.
inline bool operator==(const ofVec2f& a, const ofVec2f& b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const ofVec2f& a, const ofVec2f& b) {
    return !(a == b);
}
