// ofVec3f, a 3D vector of three floats: arithmetic, length, distance, dot and
// cross products, normalising, limiting, rotation in degrees about an axis,
// interpolation and angles; converts to and from ofPoint and ofVec2f.
// Header only; float arithmetic, touches nothing else.
#pragma once

#include <cmath>

#include "app/ofPoint.h"
#include "utils/ofMath.h"
#include "utils/ofVec2f.h"

class ofVec3f {
public:
    ofVec3f() : x(0.0f), y(0.0f), z(0.0f) {}
    ofVec3f(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit both ways with ofPoint, so that vectors and points mix freely
    // (ofPoint + ofVec3f is an ofVec3f).
    ofVec3f(const ofPoint& p) : x(p.x), y(p.y), z(p.z) {}
    // A 2D vector in the plane z.
    ofVec3f(const ofVec2f& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    operator ofPoint() const { return ofPoint(x, y, z); }

    ofVec3f& set(float x_, float y_, float z_ = 0.0f) {
        x = x_;
        y = y_;
        z = z_;
        return *this;
    }

    ofVec3f& operator+=(const ofVec3f& v) { return set(x + v.x, y + v.y, z + v.z); }
    ofVec3f& operator-=(const ofVec3f& v) { return set(x - v.x, y - v.y, z - v.z); }
    // Component by component.
    ofVec3f& operator*=(const ofVec3f& v) { return set(x * v.x, y * v.y, z * v.z); }
    ofVec3f& operator/=(const ofVec3f& v) { return set(x / v.x, y / v.y, z / v.z); }
    // A scalar applies to every component; dividing by 0 gives what float
    // division gives (infinities, NaN for 0 / 0).
    ofVec3f& operator+=(float s) { return set(x + s, y + s, z + s); }
    ofVec3f& operator-=(float s) { return set(x - s, y - s, z - s); }
    ofVec3f& operator*=(float s) { return set(x * s, y * s, z * s); }
    ofVec3f& operator/=(float s) { return set(x / s, y / s, z / s); }

    float length() const { return std::sqrt(lengthSquared()); }
    float lengthSquared() const { return x * x + y * y + z * z; }
    float distance(const ofVec3f& p) const { return std::sqrt(distanceSquared(p)); }
    float distanceSquared(const ofVec3f& p) const {
        const float dx = p.x - x;
        const float dy = p.y - y;
        const float dz = p.z - z;
        return dx * dx + dy * dy + dz * dz;
    }
    float dot(const ofVec3f& v) const { return x * v.x + y * v.y + z * v.z; }

    // Becomes this x v (right-handed: x cross y is z).
    ofVec3f& cross(const ofVec3f& v) { return set(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x); }
    ofVec3f getCrossed(const ofVec3f& v) const { return ofVec3f(*this).cross(v); }

    // Scales to length 1; a zero vector stays zero (no NaN).
    ofVec3f& normalize() {
        const float len = length();
        if (len > 0.0f) set(x / len, y / len, z / len);
        return *this;
    }
    ofVec3f getNormalized() const { return ofVec3f(*this).normalize(); }

    // Shortens to length max when longer; a max of 0 or less gives zero.
    ofVec3f& limit(float max) {
        if (!(max > 0.0f)) return set(0.0f, 0.0f, 0.0f);
        const float lenSq = lengthSquared();
        if (lenSq > max * max) *this *= max / std::sqrt(lenSq);
        return *this;
    }
    ofVec3f getLimited(float max) const { return ofVec3f(*this).limit(max); }

    // Turns by angle degrees about axis through the origin, counterclockwise
    // when the axis points at the viewer (right-handed); about z that is
    // ofVec2f::rotate's direction, x toward y. A zero axis leaves it as it is.
    ofVec3f& rotate(float angle, const ofVec3f& axis) {
        const ofVec3f k = axis.getNormalized();
        if (k.lengthSquared() == 0.0f) return *this;
        const float rad = ofDegToRad(angle);
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos).
        const ofVec3f kv = k.getCrossed(*this);
        const float along = k.dot(*this) * (1.0f - c);
        return set(x * c + kv.x * s + k.x * along, y * c + kv.y * s + k.y * along, z * c + kv.z * s + k.z * along);
    }
    ofVec3f getRotated(float angle, const ofVec3f& axis) const { return ofVec3f(*this).rotate(angle, axis); }

    // Moves amount of the way to target: 0 stays, 1 arrives; outside 0..1 extrapolates.
    ofVec3f& lerp(const ofVec3f& target, float amount) {
        return set(x + (target.x - x) * amount, y + (target.y - y) * amount, z + (target.z - z) * amount);
    }
    ofVec3f getLerped(const ofVec3f& target, float amount) const { return ofVec3f(*this).lerp(target, amount); }

    // The angle between the two directions in degrees, in [0, 180]; 0 when
    // either is zero. (Unsigned: in 3D there is no one side to measure from.)
    float angle(const ofVec3f& v) const {
        const float lens = std::sqrt(lengthSquared() * v.lengthSquared());
        if (!(lens > 0.0f)) return 0.0f;
        float c = dot(v) / lens;
        c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);  // rounding may step just past 1
        return ofRadToDeg(std::acos(c));
    }

    float x;
    float y;
    float z;
};

inline ofVec3f operator-(const ofVec3f& v) {
    return ofVec3f(-v.x, -v.y, -v.z);
}
inline ofVec3f operator+(ofVec3f a, const ofVec3f& b) {
    return a += b;
}
inline ofVec3f operator-(ofVec3f a, const ofVec3f& b) {
    return a -= b;
}
inline ofVec3f operator*(ofVec3f a, const ofVec3f& b) {
    return a *= b;
}
inline ofVec3f operator/(ofVec3f a, const ofVec3f& b) {
    return a /= b;
}
inline ofVec3f operator+(ofVec3f a, float s) {
    return a += s;
}
inline ofVec3f operator-(ofVec3f a, float s) {
    return a -= s;
}
inline ofVec3f operator*(ofVec3f a, float s) {
    return a *= s;
}
inline ofVec3f operator/(ofVec3f a, float s) {
    return a /= s;
}
inline ofVec3f operator+(float s, ofVec3f a) {
    return a += s;
}
inline ofVec3f operator-(float s, const ofVec3f& a) {
    return ofVec3f(s - a.x, s - a.y, s - a.z);
}
inline ofVec3f operator*(float s, ofVec3f a) {
    return a *= s;
}
inline ofVec3f operator/(float s, const ofVec3f& a) {
    return ofVec3f(s / a.x, s / a.y, s / a.z);
}
// Exact comparison of all three components.
inline bool operator==(const ofVec3f& a, const ofVec3f& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool operator!=(const ofVec3f& a, const ofVec3f& b) {
    return !(a == b);
}
