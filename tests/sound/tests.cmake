# The sound tests: files decoded and refused; the stream and players on a
# PulseAudio server that the binary starts for itself (support/soundServer);
# the mixer's heap calls counted.
rings_test(sound_file_tests SOURCES sound/soundFileTest.cpp)
target_link_libraries(sound_file_tests PRIVATE PkgConfig::SOUND)

# One process for all the cases, which share the server it starts (a new
# null sink takes about two seconds before it first plays).
add_executable(sound_device_tests sound/soundDeviceTest.cpp support/soundServer.cpp)
target_compile_options(sound_device_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(sound_device_tests PRIVATE rings_test_support GTest::gtest_main PkgConfig::SOUND)
target_link_options(sound_device_tests PRIVATE "LINKER:--wrap=gettimeofday")
add_test(NAME sound_device_tests COMMAND sound_device_tests)
set_tests_properties(sound_device_tests PROPERTIES TIMEOUT 180)

# The mixer's blocks and the players' controls make no heap call.
add_executable(sound_heap_tests sound/mixerHeapTest.cpp support/heapWraps.cpp)
target_compile_options(sound_heap_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(sound_heap_tests PRIVATE rings_test_support GTest::gtest_main PkgConfig::SOUND)
foreach(sym gettimeofday malloc calloc realloc _Znwm _Znam)
  target_link_options(sound_heap_tests PRIVATE "LINKER:--wrap=${sym}")
endforeach()
gtest_discover_tests(sound_heap_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

# Sound on the render's exact clock: the click sketch rendered to a WAV and
# an MP4, in one job, in several and split by scripts/render-split,
# interrupted, at a fractional rate.
add_executable(click-sketch-render sound/clickSketch.cpp)
target_compile_options(click-sketch-render PRIVATE ${RINGS_WARNINGS})
target_link_libraries(click-sketch-render PRIVATE rings_render rings_runtime PkgConfig::SOUND)
target_link_options(click-sketch-render PRIVATE "LINKER:--wrap=main")
foreach(case sync jobs interrupt fractional split errors)
  add_test(NAME render_sound_${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/sound/render_sound_tests.py
            --render $<TARGET_FILE:click-sketch-render> --split ${PROJECT_SOURCE_DIR}/scripts/render-split
            --case ${case})
  set_tests_properties(render_sound_${case} PROPERTIES TIMEOUT 240)
endforeach()
