// The CPU matrices: each operation in the order of float operations that Mesa
// (matrix multiply, translate, scale, rotate) and GLU (perspective, look-at)
// use, so that the results match GL's own matrices exactly.
#include "graphics/ofMatrix4x4.h"

#include <cmath>
#include <cstring>

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Full product, every term summed as Mesa's matmul4 sums it.
void multiply4(float* p, const float* a, const float* b) {
    // Row i of a is read into locals before row i of p is written, so p may be a. It must not be
    // b, whose columns are read again for every row.
    for (int i = 0; i < 4; i++) {
        const float ai0 = a[i];
        const float ai1 = a[4 + i];
        const float ai2 = a[8 + i];
        const float ai3 = a[12 + i];
        p[i] = ai0 * b[0] + ai1 * b[1] + ai2 * b[2] + ai3 * b[3];
        p[4 + i] = ai0 * b[4] + ai1 * b[5] + ai2 * b[6] + ai3 * b[7];
        p[8 + i] = ai0 * b[8] + ai1 * b[9] + ai2 * b[10] + ai3 * b[11];
        p[12 + i] = ai0 * b[12] + ai1 * b[13] + ai2 * b[14] + ai3 * b[15];
    }
}

// Both matrices affine: the last row is taken as 0 0 0 1 and not summed.
void multiply34(float* p, const float* a, const float* b) {
    // Leaving out the products with b's zero last row keeps negative zeros: -0 plus +0 gives +0 in
    // the full sum, while here -0 stays. The translation column adds ai3 alone because b[15] is
    // taken as 1.
    for (int i = 0; i < 3; i++) {
        const float ai0 = a[i];
        const float ai1 = a[4 + i];
        const float ai2 = a[8 + i];
        const float ai3 = a[12 + i];
        p[i] = ai0 * b[0] + ai1 * b[1] + ai2 * b[2];
        p[4 + i] = ai0 * b[4] + ai1 * b[5] + ai2 * b[6];
        p[8 + i] = ai0 * b[8] + ai1 * b[9] + ai2 * b[10];
        p[12 + i] = ai0 * b[12] + ai1 * b[13] + ai2 * b[14] + ai3;
    }
    p[3] = 0.0f;
    p[7] = 0.0f;
    p[11] = 0.0f;
    p[15] = 1.0f;
}

// The squares are summed in float and only the root is taken in double; changing either step can
// alter the last bit. A zero vector is left alone instead of becoming NaN, and (3, 0, 4) becomes
// (0.6, 0, 0.8).
void normalize(float* v) {
    const float r = static_cast<float>(std::sqrt(static_cast<double>(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])));
    if (r == 0.0f) return;
    v[0] /= r;
    v[1] /= r;
    v[2] /= r;
}

// result is written while v1 and v2 are still being read, so it must be a separate array.
void cross(const float* v1, const float* v2, float* result) {
    result[0] = v1[1] * v2[2] - v1[2] * v2[1];
    result[1] = v1[2] * v2[0] - v1[0] * v2[2];
    result[2] = v1[0] * v2[1] - v1[1] * v2[0];
}

}  // namespace

void ofMatrix4x4::makeIdentity() {
    std::memcpy(m, kIdentity, sizeof(m));
    // This is the one place that clears the flag, so after a load or multiply the full product is
    // used until the next reset.
    general = false;
}

void ofMatrix4x4::load(const float* values) {
    std::memcpy(m, values, sizeof(m));
    general = true;
}

void ofMatrix4x4::multiply(const float* b) {
    float p[16];
    // The product goes to a local array first, so b may be this matrix's own m.
    multiply4(p, m, b);
    std::memcpy(m, p, sizeof(m));
    general = true;
}

void ofMatrix4x4::translate(float x, float y, float z) {
    // Multiplying by a translation on the right changes the last column alone. Each line reads
    // just its own row, so updating in place is correct. The offset passes through what is already
    // there: after scale(2, 1, 1), a translate by x = 3 adds 6 to m[12].
    m[12] = m[0] * x + m[4] * y + m[8] * z + m[12];
    m[13] = m[1] * x + m[5] * y + m[9] * z + m[13];
    m[14] = m[2] * x + m[6] * y + m[10] * z + m[14];
    m[15] = m[3] * x + m[7] * y + m[11] * z + m[15];
}

void ofMatrix4x4::scale(float x, float y, float z) {
    // The factors multiply the first three columns and leave the translation in m[12] to m[15] as
    // it was, so points are scaled before the earlier transforms apply.
    for (int i = 0; i < 4; i++) {
        m[i] *= x;
        m[4 + i] *= y;
        m[8 + i] *= z;
    }
}

void ofMatrix4x4::rotate(float degrees, float x, float y, float z) {
    if (degrees == 0.0f) return;  // GL skips a zero angle altogether
    // The angle in radians is worked out in double, as Mesa writes it, and
    // rounded to float for sinf and cosf.
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    // The rounded angle leaves small residues that are kept on purpose: at 90 degrees c is about
    // -4.4e-8, not 0.
    const float s = sinf(static_cast<float>(radians));
    const float c = cosf(static_cast<float>(radians));
    float r[16];
    std::memcpy(r, kIdentity, sizeof(r));
    // Element (row, col).
    auto at = [&r](int row, int col) -> float& { return r[col * 4 + row]; };

    // An axis along x, y or z fills four cells and leaves exact zeros and ones elsewhere. Its
    // length is never used, only its sign, so z = -5 turns just as z = -1 does.
    bool principal = false;
    if (x == 0.0f) {
        if (y == 0.0f) {
            if (z != 0.0f) {
                principal = true;
                at(0, 0) = c;
                at(1, 1) = c;
                // A positive z turns x towards y: at 90 degrees (1, 0) goes to about (0, 1). A
                // negative z swaps the two signs.
                at(0, 1) = z < 0.0f ? s : -s;
                at(1, 0) = z < 0.0f ? -s : s;
            }
        } else if (z == 0.0f) {
            principal = true;
            at(0, 0) = c;
            at(2, 2) = c;
            at(0, 2) = y < 0.0f ? -s : s;
            at(2, 0) = y < 0.0f ? s : -s;
        }
    } else if (y == 0.0f && z == 0.0f) {
        principal = true;
        at(1, 1) = c;
        at(2, 2) = c;
        at(1, 2) = x < 0.0f ? s : -s;
        at(2, 1) = x < 0.0f ? -s : s;
    }

    // An all-zero axis also arrives here, since no case above accepts it, and leaves through the
    // length test with m unchanged.
    if (!principal) {
        const float mag = sqrtf(x * x + y * y + z * z);
        if (mag <= 1.0e-4f) return;  // no axis to turn about
        x /= mag;
        y /= mag;
        z /= mag;
        const float xx = x * x;
        const float yy = y * y;
        const float zz = z * z;
        const float xy = x * y;
        const float yz = y * z;
        const float zx = z * x;
        const float xs = x * s;
        const float ys = y * s;
        const float zs = z * s;
        const float oneC = 1.0f - c;
        // The axis must be of unit length by now. For (1, 1, 1) and 120 degrees, oneC is 1.5, each
        // product of two components 1/3 and xs, ys and zs 0.5, so the first column comes out as
        // about 0, 1, 0: x turns into y.
        at(0, 0) = (oneC * xx) + c;
        at(0, 1) = (oneC * xy) - zs;
        at(0, 2) = (oneC * zx) + ys;
        at(1, 0) = (oneC * xy) + zs;
        at(1, 1) = (oneC * yy) + c;
        at(1, 2) = (oneC * yz) - xs;
        at(2, 0) = (oneC * zx) - ys;
        at(2, 1) = (oneC * yz) + xs;
        at(2, 2) = (oneC * zz) + c;
    }

    float p[16];
    // r is affine in every case, so m alone decides which product applies.
    if (general) {
        multiply4(p, m, r);
    } else {
        multiply34(p, m, r);
    }
    std::memcpy(m, p, sizeof(m));
}

void ofMatrix4x4::perspective(double fovyDegrees, double aspect, double zNear, double zFar) {
    const double radians = fovyDegrees / 2 * 3.14159265358979323846 / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    // Returning before the multiply leaves the general flag unchanged as well as the values.
    if (deltaZ == 0 || sine == 0 || aspect == 0) return;  // GLU leaves the matrix alone
    const double cotangent = std::cos(radians) / sine;

    double d[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    d[0] = cotangent / aspect;
    d[5] = cotangent;
    // With d[11] = -1, w becomes -z, and the divide by it maps near to -1 and far to 1. For near 1
    // and far 3, d[10] is -2 and d[14] is -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
    d[10] = -(zFar + zNear) / deltaZ;
    d[11] = -1;
    d[14] = -2 * zNear * zFar / deltaZ;
    d[15] = 0;
    float f[16];
    for (int i = 0; i < 16; i++) f[i] = static_cast<float>(d[i]);
    multiply(f);
}

void ofMatrix4x4::lookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ,
                         double upX, double upY, double upZ) {
    float forward[3] = {static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY),
                        static_cast<float>(centerZ - eyeZ)};
    float up[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    float side[3];
    // The order matters: side needs its own normalize because forward and up may not be
    // perpendicular, while the new up comes from two perpendicular unit vectors and needs none.
    // The given up must not be parallel to forward, or side and up both become zero.
    normalize(forward);
    cross(forward, up, side);
    normalize(side);
    cross(side, forward, up);

    float f[16];
    std::memcpy(f, kIdentity, sizeof(f));
    // The three axes fill rows, not columns, so multiplying a point takes its dot product with
    // each. forward is negated because GL's eye space looks down negative z.
    f[0] = side[0];
    f[4] = side[1];
    f[8] = side[2];
    f[1] = up[0];
    f[5] = up[1];
    f[9] = up[2];
    f[2] = -forward[0];
    f[6] = -forward[1];
    f[10] = -forward[2];
    multiply(f);
    // Coming last, the translation acts on points first, moving the eye to the origin before the
    // axes turn them.
    translate(static_cast<float>(-eyeX), static_cast<float>(-eyeY), static_cast<float>(-eyeZ));
}

void ofMatrix4x4::transform(float x, float y, float z, float* out) const {
    // No divide by w happens here; the caller does that if it needs it.
    for (int i = 0; i < 4; i++) out[i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
}
