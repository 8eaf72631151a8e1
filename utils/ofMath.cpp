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
        ofLog(OF_LOG_WARNING, "ofMap: avoiding possible divide by zero, check inputMin and inputMax\n");
        return outputMin;
    }

    const float outVal = ((value - inputMin) / (inputMax - inputMin) * (outputMax - outputMin) + outputMin);
    if (!clamp) return outVal;

    if (outputMin > outputMax) {
        if (outputMax > outVal) return outputMax;
        if (outVal > outputMin) return outputMin;
        return outVal;
    }
    if (outVal > outputMax) return outputMax;
    if (outputMin > outVal) return outputMin;
    return outVal;
}
