# The GLSL renderer: its frames against the fixed-function renderer's through
# the render command (rings, the examples, a sketch of the whole vocabulary),
# its errors and heap, and a GLUT window on it against offscreen frames.
add_executable(vocabulary-render glsl/vocabularySketch.cpp)
target_compile_options(vocabulary-render PRIVATE ${RINGS_WARNINGS})
target_compile_definitions(vocabulary-render PRIVATE RINGS_TEST_FONT="${PROJECT_SOURCE_DIR}/data/fonts/DejaVuSans.ttf")
target_link_libraries(vocabulary-render PRIVATE rings_render rings_runtime)
target_link_options(vocabulary-render PRIVATE "LINKER:--wrap=main")

set(RINGS_GLSL_CASES rings_frames vocabulary errors environment heap)
# The examples in four shares: one test of them all took 200 s on a loaded
# machine.
if(RINGS_BUILD_EXAMPLES)
  list(APPEND RINGS_GLSL_CASES examples:1/4 examples:2/4 examples:3/4 examples:4/4)
endif()
foreach(entry ${RINGS_GLSL_CASES})
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 case)
  set(name glsl_${case})
  set(share "1/1")
  list(LENGTH parts n)
  if(n GREATER 1)
    list(GET parts 1 share)
    string(REGEX REPLACE "/.*" "" k "${share}")
    set(name glsl_${case}_${k})
  endif()
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/glsl/glsl_tests.py
            --render $<TARGET_FILE:rings-render> --heap-render $<TARGET_FILE:rings-render-heap>
            --vocabulary $<TARGET_FILE:vocabulary-render> --examples ${PROJECT_BINARY_DIR}/examples --case ${case}
            --part ${share})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endforeach()

# The GLUT window on the GLSL renderer (picked by the sketch's call) draws
# rings as the offscreen fixed-function renderer does, byte for byte.
add_executable(glsl_window_tests glsl/glslWindowMain.cpp glsl/glslWindowTest.cpp gl/offscreenMatchTest.cpp)
target_compile_options(glsl_window_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(glsl_window_tests PRIVATE rings_test_support rings_sketch)
target_link_options(glsl_window_tests PRIVATE "LINKER:--wrap=gettimeofday")
target_compile_definitions(glsl_window_tests PRIVATE OFFSCREEN_SKETCH="$<TARGET_FILE:offscreen_sketch>")
add_dependencies(glsl_window_tests offscreen_sketch)
gtest_discover_tests(glsl_window_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

# rings' window and rings-live on the GLSL renderer (RINGS_RENDERER=glsl),
# screenshots with the clock stopped, against the default window's.
# (rings-live's part is left out of the sanitizer build, as the other live
# runs of real sketches are: the host there exits with status 1.)
set(RINGS_GLSL_LIVE --live $<TARGET_FILE:rings-live>)
if(RINGS_SANITIZE)
  set(RINGS_GLSL_LIVE "")
endif()
add_test(NAME glsl_window
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/glsl/glsl_tests.py
          --render $<TARGET_FILE:rings-render> --window $<TARGET_FILE:rings> ${RINGS_GLSL_LIVE}
          --case window)
set_tests_properties(glsl_window PROPERTIES ENVIRONMENT "${RINGS_PYTHONPATH}" TIMEOUT 300 RUN_SERIAL TRUE)
