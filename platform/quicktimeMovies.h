// The movie system's exit call, in front of the real back-end
// (video/ofMovieBackend.h). Declaration only.
#pragma once

extern "C" void ExitMovies(void);
