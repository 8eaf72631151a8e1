#include "platform/systemUIMode.h"

extern "C" void SetSystemUIMode(int inMode, int inOptions) {
    (void)inMode;
    (void)inOptions;
}
