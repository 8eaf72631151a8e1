// Vector files by their extension: .svg through the runtime's own writer,
// .pdf through Cairo, in any case of letters. Touches the path given.
#pragma once

#include <string>

#include "vector/ofVectorFrame.h"

// True for a name ending in .svg or .pdf.
bool ofIsVectorFilePath(const std::string& path);

// Writes the frame in the format that path's extension names; dpi as the
// writers take it. False with one line in *error, leaving nothing at path.
bool ofWriteVectorFile(const std::string& path, const ofVectorFrame& frame, double dpi, std::string* error);
