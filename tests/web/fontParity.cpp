// Prints what FreeType makes of a font's printable ASCII glyphs, with the
// calls and load flags the runtime's outline fonts use (pixel sizes,
// FT_LOAD_RENDER with the normal or the monochrome target): each glyph's
// metrics and its coverage bytes in hex. Run on the desktop build (the
// system's FreeType) and the browser build (the wasm FreeType, under node)
// the two outputs must be the same bytes.
//   fontParity FONT_FILE
// Touches the font file (read) and stdout.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fontParity FONT_FILE\n");
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontParity: FreeType did not start\n");
        return 1;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "fontParity: cannot load %s as a font\n", argv[1]);
        return 1;
    }
    static const int sizes[] = {9, 16, 37};
    static const struct {
        const char* name;
        FT_Int32 target;
    } targets[] = {{"normal", FT_LOAD_TARGET_NORMAL}, {"mono", FT_LOAD_TARGET_MONO}};
    for (const int size : sizes) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return 1;
        std::printf("size %d: height %ld ascender %ld descender %ld\n", size, face->size->metrics.height,
                    face->size->metrics.ascender, face->size->metrics.descender);
        for (const auto& t : targets) {
            for (FT_ULong c = 32; c < 127; c++) {
                const FT_UInt index = FT_Get_Char_Index(face, c);
                if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | t.target) != 0) {
                    std::printf("%s %d '%c': not loaded\n", t.name, size, static_cast<int>(c));
                    continue;
                }
                const FT_GlyphSlot g = face->glyph;
                const FT_Bitmap& bm = g->bitmap;
                std::printf("%s %d '%c': advance %ld box %ld %ld at %d %d, %u x %u pitch %d\n", t.name, size,
                            static_cast<int>(c), g->advance.x, g->metrics.width, g->metrics.height, g->bitmap_left,
                            g->bitmap_top, bm.width, bm.rows, bm.pitch);
                const unsigned rowBytes = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (bm.width + 7) / 8 : bm.width;
                for (unsigned row = 0; row < bm.rows; row++) {
                    const unsigned char* p = bm.buffer + static_cast<long>(row) * bm.pitch;
                    for (unsigned i = 0; i < rowBytes; i++) std::printf("%02x", p[i]);
                    std::printf("\n");
                }
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
