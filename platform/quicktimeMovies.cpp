#include "platform/quicktimeMovies.h"

extern "C" void ExitMovies(void) {}
