// ofLiveRebuild: asks the live host to rebuild the sketch and run its setup
// again, as F5 does. Touches only the handler the host installs.
#pragma once

// Rebuilds the sketch's code and runs setup again on a new object, when the
// sketch runs under its live host (NAME-live); otherwise logs a notice.
void ofLiveRebuild();

// The host's side: called by ofLiveRebuild. Null (the default) means no host.
using ofLiveRebuildHandler = void (*)();
void ofSetLiveRebuildHandler(ofLiveRebuildHandler handler);
