# Shaders, offscreen buffers and blend modes, in the real GL window; and the
# offscreen window's framebuffer 0.
rings_test(shader_tests GL
  SOURCES shader/shaderTest.cpp shader/fboTest.cpp shader/blendModeTest.cpp shader/vectorFallbackTest.cpp)
target_compile_definitions(shader_tests PRIVATE RINGS_TEST_FONT="${PROJECT_SOURCE_DIR}/data/fonts/DejaVuSans.ttf")
# The same cases on the GLSL renderer, in a core profile window.
add_executable(shader_glsl_tests glsl/glslWindowMain.cpp
  shader/shaderTest.cpp shader/fboTest.cpp shader/blendModeTest.cpp shader/vectorFallbackTest.cpp)
target_compile_options(shader_glsl_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(shader_glsl_tests PRIVATE rings_test_support)
target_link_options(shader_glsl_tests PRIVATE "LINKER:--wrap=gettimeofday")
target_compile_definitions(shader_glsl_tests PRIVATE RINGS_TEST_FONT="${PROJECT_SOURCE_DIR}/data/fonts/DejaVuSans.ttf")
gtest_discover_tests(shader_glsl_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
rings_test(framebuffer_zero_tests SOURCES offscreen/offscreenMain.cpp shader/framebufferZeroTest.cpp)
if(RINGS_BUILD_EXAMPLES)
  add_test(NAME example_plasma_trail_render
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/shader/plasma_trail_test.py
            --render $<TARGET_FILE:plasmaTrail-render>)
  set_tests_properties(example_plasma_trail_render PROPERTIES TIMEOUT 240)
  add_test(NAME example_plasmaTrail
    COMMAND ${Python3_EXECUTABLE} -m sketch_window --binary $<TARGET_FILE:plasmaTrail> --check none)
  set_tests_properties(example_plasmaTrail PROPERTIES ENVIRONMENT "${RINGS_PYTHONPATH}" TIMEOUT 120 RUN_SERIAL TRUE)
endif()
# A shader file edited while NAME-live runs, against the installed runtime
# (so not in the sanitizer build, as the other live tests).
if(NOT RINGS_SANITIZE)
  foreach(renderer gl glsl)
    set(name live_shader)
    if(renderer STREQUAL "glsl")
      set(name live_shader_glsl)
    endif()
    add_test(NAME ${name}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/shader/live_shader.py
              --build ${PROJECT_BINARY_DIR} --probe ${CMAKE_CURRENT_SOURCE_DIR}/shader/liveShaderProbe
              --renderer ${renderer})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${RINGS_PYTHONPATH}" TIMEOUT 180 RUN_SERIAL TRUE)
  endforeach()
endif()
# A frame with shaders and buffers makes no heap call in the runtime.
add_executable(shader_heap_tests gl/glMain.cpp shader/shaderHeapTest.cpp support/heapWraps.cpp)
target_compile_options(shader_heap_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(shader_heap_tests PRIVATE rings_test_support)
foreach(sym gettimeofday malloc calloc realloc _Znwm _Znam)
  target_link_options(shader_heap_tests PRIVATE "LINKER:--wrap=${sym}")
endforeach()
gtest_discover_tests(shader_heap_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
# And on the GLSL renderer.
add_executable(shader_glsl_heap_tests glsl/glslWindowMain.cpp shader/shaderHeapTest.cpp support/heapWraps.cpp)
target_compile_options(shader_glsl_heap_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(shader_glsl_heap_tests PRIVATE rings_test_support)
foreach(sym gettimeofday malloc calloc realloc _Znwm _Znam)
  target_link_options(shader_glsl_heap_tests PRIVATE "LINKER:--wrap=${sym}")
endforeach()
gtest_discover_tests(shader_glsl_heap_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
