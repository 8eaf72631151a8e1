// The circle table and the random numbers, printed: on the desktop from
// glibc's own cosf, sinf and rand, in the browser build (run under node)
// from what the page uses instead (graphics/ofCircleTable.h,
// utils/ofGlibcRandom.h). tests/web/web_parity.py checks that the two
// print the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include "graphics/ofCircleTable.h"
#include "utils/ofGlibcRandom.h"
#endif

namespace {

std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

float table[1024][2];

}  // namespace

int main() {
    for (int n = 2; n <= 1024; n++) {
#ifdef __EMSCRIPTEN__
        ofFillCircleTable(n, table);
#else
        const float step = static_cast<float>(6.283185307179586 / static_cast<double>(static_cast<float>(n)));
        float angle = 0.0f;
        for (int i = 0; i < n; i++) {
            table[i][0] = cosf(angle);
            table[i][1] = sinf(angle);
            angle += step;
        }
#endif
        // The 22-corner default in full, the others hashed.
        if (n == 22) {
            for (int i = 0; i < n; i++)
                std::printf("%a %a\n", static_cast<double>(table[i][0]), static_cast<double>(table[i][1]));
        }
        std::printf("table %d %016llx\n", n,
                    static_cast<unsigned long long>(fnv(1469598103934665603ULL, table, sizeof(float) * 2 * n)));
    }
    const unsigned int seeds[] = {0u, 1u, 42u, 2147483648u, 4294967295u, 1767225600u};
    for (unsigned int seed : seeds) {
        std::uint64_t h = 1469598103934665603ULL;
        int last = 0;
#ifdef __EMSCRIPTEN__
        ofGlibcRandom g;
        g.seed(seed);
        for (int k = 0; k < 100000; k++) {
            last = g.next();
            h = fnv(h, &last, sizeof last);
        }
#else
        std::srand(seed);
        for (int k = 0; k < 100000; k++) {
            last = std::rand();
            h = fnv(h, &last, sizeof last);
        }
#endif
        std::printf("seed %u %016llx %d\n", seed, static_cast<unsigned long long>(h), last);
    }
    return 0;
}
