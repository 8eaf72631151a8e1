// Image files through FreeImage: PNG, JPEG and whatever else it reads, to and
// from RGBA8 pixels with the top row first, and FreeImage's lifetime in the
// runtime: started on first use, released by the exit sequence through the
// shutdown hook it registers then. Failures are logged as errors naming the
// file.
#pragma once

#include <string>
#include <vector>

// Initialises FreeImage once and registers ofCloseFreeImage as a shutdown
// hook; later calls do nothing until ofCloseFreeImage.
void ofInitFreeImage();

// Releases the image codec system if it was initialised.
void ofCloseFreeImage();

// The widest and tallest picture that is loaded: 16384 x 16384 RGBA is 1 GiB
// already, and Mesa's software renderer makes no bigger texture.
constexpr int ofMaxImageSide = 16384;

// Reads path, a regular file, into rgba (resized to w * h * 4 bytes) and sets
// w and h. The format is the one the file's contents name, whatever its
// extension says; a picture wider or taller than ofMaxImageSide is refused
// from its header before any pixel is decoded, and truncated or damaged data
// is refused too. On failure logs one error line naming the file, returns
// false and leaves rgba, w and h untouched.
bool ofLoadImagePixels(const char* path, std::vector<unsigned char>& rgba, int& w, int& h);

// Writes w x h RGBA8 pixels, top row first, in the format that path's
// extension names (.png, .jpg, ...), through a temporary name in the same
// folder; formats without alpha get the colour only. On failure logs an error
// naming the file, leaves nothing at path and returns false.
bool ofSaveImagePixels(const char* path, const unsigned char* rgba, int w, int h);

// The same for PNG whatever the name, reporting a failure in *error (one
// line) instead of the log. By default the alpha channel is dropped, so the
// file looks as the window did on screen. Safe to call from several threads at
// once once ofInitFreeImage has run.
bool ofSavePixelsPng(const std::string& path, const unsigned char* rgba, int w, int h, std::string* error,
                     bool keepAlpha = false);
