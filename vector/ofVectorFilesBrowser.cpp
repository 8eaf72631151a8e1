// The vector back-end in the browser build: none is registered (a page
// writes no files), so ofSaveFrame treats every name as a picture and says,
// in its one line, that the browser writes none. Touches nothing.
#include "vector/ofVectorFrameRecorder.h"

void ofUseVectorFiles() {}
