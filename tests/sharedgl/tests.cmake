# The GL code both GL renderers share, on the GLSL renderer where its tests
# so far ran on the fixed-function one only: outline fonts on a GL whose
# textures are smaller than a glyph page (glGetIntegerv wrapped, see
# gl/smallTextureTest.cpp), in a core profile window.
add_executable(small_texture_glsl_tests glsl/glslWindowMain.cpp gl/smallTextureTest.cpp)
target_compile_options(small_texture_glsl_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(small_texture_glsl_tests PRIVATE rings_test_support)
target_link_options(small_texture_glsl_tests PRIVATE "LINKER:--wrap=gettimeofday" "LINKER:--wrap=glGetIntegerv")
target_compile_definitions(small_texture_glsl_tests
  PRIVATE RINGS_TEST_FONT="${PROJECT_SOURCE_DIR}/data/fonts/DejaVuSans.ttf")
gtest_discover_tests(small_texture_glsl_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
