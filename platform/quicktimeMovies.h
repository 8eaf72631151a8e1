// The movie system's exit call. This program never opens a movie back-end,
// so the stand-in only has to exist for the exit sequence.
#pragma once

extern "C" void ExitMovies(void);
