// ofColor, a colour as four floats in 0..255 units (OpenGL gets 0..1), with
// conversions to and from HSB and 0xRRGGBB and blending between colours.
// Header only; pure float arithmetic, touches nothing else.
#pragma once

#include <cmath>

class ofColor {
public:
    // Transparent black: all four components 0.
    ofColor() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    ofColor(float r_, float g_, float b_, float a_ = 255.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // A grey: r, g and b all gray. Explicit, so that a stray number never
    // turns into a colour unasked.
    explicit ofColor(float gray, float a_ = 255.0f) : r(gray), g(gray), b(gray), a(a_) {}
    virtual ~ofColor() {}

    // Hue, saturation and brightness on 0..255 scales; the hue runs once
    // round the wheel over 0..255 (red 0, yellow 42.5, green 85, cyan 127.5,
    // blue 170, magenta 212.5) and wraps, so 255 is red again and -42.5 is
    // magenta. Saturation and brightness are clamped to 0..255; a, the
    // alpha, is taken as it is.
    static ofColor fromHsb(float hue, float saturation, float brightness, float alpha = 255.0f) {
        const float s = clamp255(saturation);
        const float v = clamp255(brightness);
        if (!(s > 0.0f)) return ofColor(v, v, v, alpha);

        // Times 6 before the division: the six pure hues land on whole sectors exactly.
        float sector = std::fmod(hue * 6.0f / 255.0f, 6.0f);
        if (sector < 0.0f) sector += 6.0f;
        if (!(sector < 6.0f)) sector = 0.0f;  // a tiny negative hue rounded up to 6, or NaN
        const int i = static_cast<int>(sector);
        const float f = sector - static_cast<float>(i);
        const float sat = s / 255.0f;
        const float p = v * (1.0f - sat);
        const float q = v * (1.0f - sat * f);
        const float t = v * (1.0f - sat * (1.0f - f));
        switch (i) {
            case 0: return ofColor(v, t, p, alpha);
            case 1: return ofColor(q, v, p, alpha);
            case 2: return ofColor(p, v, t, alpha);
            case 3: return ofColor(p, q, v, alpha);
            case 4: return ofColor(t, p, v, alpha);
            default: return ofColor(v, p, q, alpha);
        }
    }

    // 0xRRGGBB, as web colours are written; bits above the low 24 are ignored.
    static ofColor fromHex(int hex, float alpha = 255.0f) {
        const unsigned int u = static_cast<unsigned int>(hex);
        return ofColor(static_cast<float>((u >> 16) & 0xffu), static_cast<float>((u >> 8) & 0xffu),
                       static_cast<float>(u & 0xffu), alpha);
    }

    // The hue on the 0..255 wheel of fromHsb, in [0, 255); 0 for greys.
    float getHue() const {
        const float max = maxComponent();
        const float delta = max - minComponent();
        if (!(delta > 0.0f)) return 0.0f;
        float sixths;  // position on the wheel in sixths, in [0, 6)
        if (r == max) {
            sixths = (g - b) / delta;
            if (sixths < 0.0f) sixths += 6.0f;
        } else if (g == max) {
            sixths = 2.0f + (b - r) / delta;
        } else {
            sixths = 4.0f + (r - g) / delta;
        }
        const float hue = sixths * 255.0f / 6.0f;
        return hue < 255.0f ? hue : 0.0f;  // a hue just below red may round up to 255
    }
    // (max - min) / max of r, g, b on 0..255; 0 for black.
    float getSaturation() const {
        const float max = maxComponent();
        if (!(max > 0.0f)) return 0.0f;
        return (max - minComponent()) * 255.0f / max;
    }
    // The largest of r, g and b.
    float getBrightness() const { return maxComponent(); }

    // 0xRRGGBB from r, g and b, each rounded to the nearest whole number and
    // clamped to 0..255 first; alpha is left out.
    int getHex() const { return (toByte(r) << 16) | (toByte(g) << 8) | toByte(b); }

    // Moves this colour, all four components, amount of the way to target:
    // 0 leaves it, 1 makes it target; amounts outside 0..1 extrapolate.
    ofColor& lerp(const ofColor& target, float amount) {
        r += (target.r - r) * amount;
        g += (target.g - g) * amount;
        b += (target.b - b) * amount;
        a += (target.a - a) * amount;
        return *this;
    }
    // The same, as a new colour.
    ofColor getLerped(const ofColor& target, float amount) const {
        ofColor c(*this);
        return c.lerp(target, amount);
    }

    float r;
    float g;
    float b;
    float a;

private:
    // NaN counts as 0, so that no NaN reaches the integer conversion.
    static float clamp255(float v) {
        if (!(v > 0.0f)) return 0.0f;
        return v > 255.0f ? 255.0f : v;
    }
    static int toByte(float v) { return static_cast<int>(std::lround(clamp255(v))); }
    float maxComponent() const { return std::fmax(r, std::fmax(g, b)); }
    float minComponent() const { return std::fmin(r, std::fmin(g, b)); }
};

// The colour as the renderer takes it: four floats 0..1 (each component / 255).
inline void ofColorToUnit(const ofColor& c, float* out) {
    out[0] = c.r / 255.0f;
    out[1] = c.g / 255.0f;
    out[2] = c.b / 255.0f;
    out[3] = c.a / 255.0f;
}
