// ofSeedRandom and ofMap. Touches the C library's random seed (srand) and the
// log (ofMap's warning); all else is float arithmetic.
#include "utils/ofMath.h"

#include <sys/time.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "utils/ofUtils.h"

void ofSeedRandom() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    const long seed = static_cast<long>(now.tv_sec) ^ static_cast<long>(now.tv_usec) ^ static_cast<long>(getpid());
    std::srand(static_cast<unsigned int>(seed));
}

float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax, bool clamp) {
    if (std::fabs(inputMin - inputMax) < FLT_EPSILON) {
        // The text's own "\n" leaves an empty line after it, and outputMin is
        // returned whatever clamp says: both on purpose.
        ofLog(OF_LOG_WARNING, "ofMap: avoiding possible divide by zero, check inputMin and inputMax\n");
        return outputMin;
    }

    const float outVal = ((value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin);
    if (!clamp) return outVal;

    // The outputMax bound is tested first and every comparison is strict, so a
    // NaN passes through unclamped: kept so.
    if (outputMin > outputMax) {
        if (outputMax > outVal) return outputMax;
        if (outVal > outputMin) return outputMin;
        return outVal;
    }
    if (outVal > outputMax) return outputMax;
    if (outputMin > outVal) return outputMin;
    return outVal;
}
