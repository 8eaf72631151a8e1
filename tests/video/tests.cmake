# Movies and cameras: the player against files ffmpeg makes, in the real GL
# window; the grabber against GStreamer's test pattern and with no camera;
# no heap call per frame; movies in renders on the exact clock.
rings_test(video_player_tests GL
  SOURCES video/videoPlayerTest.cpp
  WRAP ExitMovies)
rings_test(video_grabber_tests SOURCES video/videoGrabberTest.cpp)
# The heap entry points wrapped in this binary alone, as batch_heap_tests.
add_executable(video_heap_tests gl/glMain.cpp video/videoHeapTest.cpp support/heapWraps.cpp)
target_compile_options(video_heap_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(video_heap_tests PRIVATE rings_test_support)
foreach(sym gettimeofday malloc calloc realloc _Znwm _Znam)
  target_link_options(video_heap_tests PRIVATE "LINKER:--wrap=${sym}")
endforeach()
gtest_discover_tests(video_heap_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
# A sketch that draws a movie (or a camera) in renders.
add_executable(movie-sketch-render video/movieSketch.cpp)
target_compile_options(movie-sketch-render PRIVATE ${RINGS_WARNINGS})
target_link_libraries(movie-sketch-render PRIVATE rings_render rings_runtime)
target_link_options(movie-sketch-render PRIVATE "LINKER:--wrap=main")
foreach(case exact_frames camera_fails)
  add_test(NAME video_render_${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/video/video_render_tests.py
            --render $<TARGET_FILE:movie-sketch-render> --case ${case})
  set_tests_properties(video_render_${case} PROPERTIES TIMEOUT 240)
endforeach()
# The movie example starts, draws, and ends with status 0 on Escape, silent.
if(RINGS_BUILD_EXAMPLES)
  add_test(NAME example_movieMosaic
    COMMAND ${Python3_EXECUTABLE} -m sketch_window --binary $<TARGET_FILE:movieMosaic> --check none)
  set_tests_properties(example_movieMosaic PROPERTIES ENVIRONMENT "${RINGS_PYTHONPATH}" TIMEOUT 120 RUN_SERIAL TRUE)
endif()
