// A movie played through once by ofVideoPlayer, each of its frames decoded
// and converted to RGBA by update() at that frame's exact time, as a render
// plays it, with no drawing: the player's own CPU cost, to set against
// `ffmpeg -i FILE -f null -` under /usr/bin/time or perf stat.
//   movie_playback FILE
// Prints the frames shown and the seconds taken; touches only the file.
#include <chrono>
#include <cstdio>

#include "utils/ofExactClock.h"
#include "utils/ofFixedStepClock.h"
#include "video/ofVideoPlayer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: movie_playback FILE\n");
        return 2;
    }
    ofSetFixedStepClock(0);
    ofSetExactFrameTime(0, 1);
    ofVideoPlayer movie;
    if (!movie.loadMovie(argv[1])) return 1;
    movie.setLoopState(OF_LOOP_NONE);
    movie.play();
    // The movie's rate as a fraction: frame k at k * den / num seconds.
    const double rate = movie.getFrameRate();
    const long long den = 1001;
    const long long num = static_cast<long long>(rate * static_cast<double>(den) + 0.5);
    const auto began = std::chrono::steady_clock::now();
    long long shown = 1;
    for (long long k = 1; k < movie.getTotalNumFrames(); k++) {
        ofSetFixedStepClock(k * 1000 * den / num);
        ofSetExactFrameTime(k * den, num);
        movie.update();
        if (movie.isFrameNew()) shown++;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%lld of %d frames shown in %.3f s\n", shown, movie.getTotalNumFrames(), seconds);
    return shown == movie.getTotalNumFrames() ? 0 : 1;
}
