// The movie system's shutdown hook, which the exit sequence calls.
// Declarations only.
#pragma once

// Shuts the movie system down if it was initialised (nothing here initialises it).
void closeQuicktime();
