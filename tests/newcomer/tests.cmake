# A newcomer's habits and sketch projects: the rectangle mode, rounded
# rectangles, arcs and bitmap text measurement in the real GL window; the
# data folder's resolution; the mouse wheel through GLUT's callbacks and
# through real X input.
rings_test(habits_gl_tests GL SOURCES newcomer/rectModeArcTest.cpp)
