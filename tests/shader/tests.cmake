# Shaders, offscreen buffers and blend modes, in the real GL window; and the
# offscreen window's framebuffer 0.
rings_test(shader_tests GL
  SOURCES shader/shaderTest.cpp shader/fboTest.cpp shader/blendModeTest.cpp shader/vectorFallbackTest.cpp)
rings_test(framebuffer_zero_tests SOURCES offscreen/offscreenMain.cpp shader/framebufferZeroTest.cpp)
