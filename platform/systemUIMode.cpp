// The presentation mode on X11: nothing to set, so it does nothing, on purpose.
// Touches nothing.
#include "platform/systemUIMode.h"

extern "C" void SetSystemUIMode(int inMode, int inOptions) {
    (void)inMode;
    (void)inOptions;
}
