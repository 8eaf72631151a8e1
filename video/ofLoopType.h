// How a movie goes on at its end. Declarations only.
#pragma once

enum ofLoopType {
    OF_LOOP_NONE = 0x01,        // stops on the last frame
    OF_LOOP_PALINDROME = 0x02,  // plays back to the start, then forward again
    OF_LOOP_NORMAL = 0x03       // starts again from the first frame
};
