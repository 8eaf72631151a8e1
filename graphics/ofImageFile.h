#pragma once

// Image files through FreeImage: PNG, JPEG and whatever else it reads, to and
// from RGBA8 pixels with the top row first. Failures are logged as errors
// naming the file.

#include <vector>

// Reads path into rgba (resized to w * h * 4 bytes) and sets w and h. On
// failure returns false and leaves rgba, w and h untouched.
bool ofLoadImagePixels(const char* path, std::vector<unsigned char>& rgba, int& w, int& h);

// Writes w x h RGBA8 pixels in the format that path's extension names (.png,
// .jpg, ...). Formats without alpha get the colour only.
bool ofSaveImagePixels(const char* path, const unsigned char* rgba, int w, int h);
