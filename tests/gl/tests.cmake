# Lines scaled past GL's widest line, through the tile renderer.
rings_test(wide_line_tests GL SOURCES gl/wideLinesTest.cpp)
# Outline fonts on a GL whose textures are smaller than a glyph page.
rings_test(small_texture_tests GL SOURCES gl/smallTextureTest.cpp WRAP glGetIntegerv)
target_compile_definitions(small_texture_tests PRIVATE RINGS_TEST_FONT="${PROJECT_SOURCE_DIR}/data/fonts/DejaVuSans.ttf")
