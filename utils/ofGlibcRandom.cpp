// glibc's rand(), word for word: random_r.c's srandom_r and random_r for
// TYPE_3 (degree 31, separation 3). Touches its own state only.
#include "utils/ofGlibcRandom.h"

void ofGlibcRandom::seed(unsigned int s) {
    // 0 would give a table of zeros: glibc takes 1 instead.
    if (s == 0) s = 1;
    // The seed is kept as a 32-bit word, as glibc's int32_t table holds it.
    std::int32_t word = static_cast<std::int32_t>(s);
    table[0] = word;
    for (int i = 1; i < 31; i++) {
        // 16807 * word mod (2^31 - 1) by Schrage's method, in long arithmetic.
        const long long hi = word / 127773;
        const long long lo = word % 127773;
        long long w = 16807 * lo - 2836 * hi;
        if (w < 0) w += 2147483647;
        word = static_cast<std::int32_t>(w);
        table[i] = word;
    }
    front = 3;
    rear = 0;
    for (int i = 0; i < 310; i++) (void)next();
}

int ofGlibcRandom::next() {
    // Unsigned addition: the words wrap as glibc's do.
    const std::uint32_t sum = static_cast<std::uint32_t>(table[front]) + static_cast<std::uint32_t>(table[rear]);
    table[front] = static_cast<std::int32_t>(sum);
    const int result = static_cast<int>(sum >> 1);
    if (++front >= 31) {
        front = 0;
        ++rear;
    } else if (++rear >= 31) {
        rear = 0;
    }
    return result;
}

ofGlibcRandom& ofGetGlibcRandom() {
    static ofGlibcRandom generator;
    return generator;
}
