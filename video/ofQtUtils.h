#pragma once

// Shuts the movie system down if it was initialised.
void closeQuicktime();
