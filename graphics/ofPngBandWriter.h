// ofPngBandWriter, a PNG written band by band of rows as they are drawn, so a
// picture far larger than memory can be saved: libpng's row writing into the
// destination's temporary name, renamed when the last row is in (a failure or
// an abort leaves nothing at the path). Optional print resolution (pHYs).
// Touches the path given and its temporary.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "utils/ofTempFiles.h"

class ofPngBandWriter {
public:
    ofPngBandWriter() = default;
    ~ofPngBandWriter();  // aborts an unfinished file
    ofPngBandWriter(const ofPngBandWriter&) = delete;
    ofPngBandWriter& operator=(const ofPngBandWriter&) = delete;

    // An RGB picture of width x height pixels; dpi > 0 records that many
    // pixels per inch. False with one line in *error when it cannot start.
    bool open(const std::string& path, int width, int height, double dpi, std::string* error);
    // rows RGBA8 rows of the picture's width, top row first, following those
    // written before; the alpha is dropped, as the window shows it.
    bool writeRows(const unsigned char* rgba, int rows, std::string* error);
    // After the last row: completes the file and gives it its name.
    bool finish(std::string* error);
    // Removes the unfinished file.
    void abort();

    int rowsWritten() const { return rowsDone; }

private:
    bool failed(const std::string& what, std::string* error);

    std::string path;
    std::string tempPath;
    ofTrackedTemp tracked;
    std::FILE* file = nullptr;
    void* png = nullptr;   // png_structp
    void* info = nullptr;  // png_infop
    int width = 0;
    int height = 0;
    int rowsDone = 0;
    std::vector<unsigned char> row;  // one RGB row
};
