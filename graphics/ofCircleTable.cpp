// The circle table from double-precision sine and cosine with glibc's float
// rounding put back where it differs. Touches nothing.
#include "graphics/ofCircleTable.h"

#include <algorithm>
#include <cmath>

void ofFillCircleTable(int n, float (*pts)[2]) {
    // The step and the float walk of ofSetCircleResolution, unchanged.
    const float step = static_cast<float>(6.283185307179586 / static_cast<double>(static_cast<float>(n)));
    float angle = 0.0f;
    for (int i = 0; i < n; i++) {
        pts[i][0] = static_cast<float>(std::cos(static_cast<double>(angle)));
        pts[i][1] = static_cast<float>(std::sin(static_cast<double>(angle)));
        angle += step;
    }
    const unsigned int key = static_cast<unsigned int>(n) << 12;
    const unsigned int* end = ofCircleTableFixes + ofCircleTableFixCount;
    for (const unsigned int* f = std::lower_bound(ofCircleTableFixes, end, key);
         f != end && (*f >> 12) == static_cast<unsigned int>(n); f++) {
        const int i = static_cast<int>((*f >> 2) & 1023u);
        float& v = pts[i][(*f & 2u) != 0 ? 1 : 0];
        v = std::nextafter(v, (*f & 1u) != 0 ? 2.0f : -2.0f);
    }
}
