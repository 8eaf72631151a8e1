# Lines scaled past GL's widest line, through the tile renderer.
rings_test(wide_line_tests GL SOURCES gl/wideLinesTest.cpp)
