// Movies made by ffmpeg for the video tests, each frame carrying its index:
// 16 bars of 8 pixels, bar b white when bit b of the index is set. Header
// only; runs ffmpeg, writes into the folder given.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>

namespace movieFiles {

constexpr int kWidth = 128;
constexpr int kHeight = 16;

// `frames` frames at `fps`, H.264 without loss, as `path`; false when
// ffmpeg fails.
inline bool makeIndexMovie(const std::string& path, int frames, const std::string& fps) {
    const std::string cmd = "ffmpeg -v error -nostdin -y -f lavfi -i \"nullsrc=s=128x16:r=" + fps +
                            ",format=gray,geq=lum='if(eq(mod(floor(N/pow(2\\,floor(X/8)))\\,2)\\,1)\\,255\\,0)'\" "
                            "-frames:v " +
                            std::to_string(frames) + " -c:v libx264 -preset ultrafast -qp 0 -pix_fmt yuv420p '" + path +
                            "'";
    return std::system(cmd.c_str()) == 0;
}

// One second of a sine tone and no picture.
inline bool makeSoundOnly(const std::string& path) {
    const std::string cmd = "ffmpeg -v error -nostdin -y -f lavfi -i sine=d=1 '" + path + "'";
    return std::system(cmd.c_str()) == 0;
}

// The index a frame's RGBA pixels carry (kWidth wide), read in the middle
// of each bar on row `row`; -1 when a bar is neither black nor white.
inline int readIndex(const unsigned char* rgba, int stride = kWidth, int row = kHeight / 2, int scale = 1) {
    int index = 0;
    for (int b = 0; b < 16; b++) {
        const unsigned char* p = rgba + (static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) +
                                         static_cast<std::size_t>((b * 8 + 4) * scale)) *
                                            4;
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
            index |= 1 << b;
        } else if (p[0] > 55 || p[1] > 55 || p[2] > 55) {
            return -1;
        }
    }
    return index;
}

}  // namespace movieFiles
