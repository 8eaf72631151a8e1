// Sound files in the browser build: not decoded (libsndfile is not in the
// page), so loading fails with the reason, which ofSoundPlayer puts in its
// one line. Touches nothing.
#include "sound/ofSoundFile.h"

bool ofSoundFileRead(const std::string&, ofSoundFileData*, std::string* error) {
    if (error != nullptr) *error = "sound files are not in the browser build";
    return false;
}
