#pragma once

// Releases the image codec system if it was initialised.
void ofCloseFreeImage();
