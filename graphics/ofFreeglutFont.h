// freeglut's 8x13 font record, the source of the bitmap font's glyphs: on
// the desktop the one libglut exports, in the browser the copy in
// graphics/ofBitmapFontData.cpp. Each glyph is its advance (= width)
// followed by one byte group per row, bottom row first, most significant bit
// leftmost. Declarations only.
#pragma once

struct FreeglutBitmapFont {
    const char* name;
    int quantity;
    int height;
    const unsigned char** characters;
    float xorig;
    float yorig;
};

extern "C" FreeglutBitmapFont fgFontFixed8x13;
