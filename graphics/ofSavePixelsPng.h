// PNG files from RGBA8 pixels in memory, through FreeImage. Writes only the
// path it is given (through a temporary name in the same folder).
#pragma once

#include <string>

// Saves w x h RGBA8 pixels, rows top-down, as a PNG at `path`. By default the
// alpha channel is dropped, so the file looks as the window did on screen.
// On failure nothing is left at `path` and *error holds one line.
// Safe to call from several threads at once once ofInitFreeImage has run.
bool ofSavePixelsPng(const std::string& path, const unsigned char* rgba, int w, int h, std::string* error,
                     bool keepAlpha = false);
