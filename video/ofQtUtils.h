// The movie system's shutdown hook, which the exit sequence calls, and the
// mark that the movie back-end was opened. Declarations only.
#pragma once

// Shuts the movie system down (ExitMovies) if it was opened.
void closeQuicktime();

// Called by the movie back-end when a movie or camera first opens it.
void ofQuicktimeOpened();
