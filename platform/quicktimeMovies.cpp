// Stand-in for the movie system's exit call: there is nothing to shut. Touches nothing.
#include "platform/quicktimeMovies.h"

extern "C" void ExitMovies(void) {}
