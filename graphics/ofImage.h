// FreeImage's lifetime in the runtime: started on first use by whatever reads
// or writes images, released by the exit sequence's image shutdown hook.
#pragma once

// Initialises FreeImage once; later calls do nothing until ofCloseFreeImage.
void ofInitFreeImage();

// Releases the image codec system if it was initialised.
void ofCloseFreeImage();
