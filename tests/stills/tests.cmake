# Stills that show what the window shows: tiles and bands drawn from the same
# state, a background set in draw, a vector file saved in the last frame, and
# stills replayed from the start.
add_executable(state-sketch-render stills/stateSketch.cpp)
target_compile_options(state-sketch-render PRIVATE ${RINGS_WARNINGS})
target_link_libraries(state-sketch-render PRIVATE rings_render rings_runtime)
target_link_options(state-sketch-render PRIVATE "LINKER:--wrap=main")
add_executable(state-sketch stills/stateSketch.cpp)
target_compile_options(state-sketch PRIVATE ${RINGS_WARNINGS})
target_link_libraries(state-sketch PRIVATE rings_runtime)
rings_test(random_state_tests SOURCES stills/randomStateTest.cpp)
foreach(case tiles background last_vector replay replay_interrupt replay_errors window_exit)
  add_test(NAME stills_${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/stills/stills_tests.py
            --render $<TARGET_FILE:state-sketch-render> --window $<TARGET_FILE:state-sketch> --case ${case})
  set_tests_properties(stills_${case} PROPERTIES TIMEOUT 240)
endforeach()
# The GLUT window needs the X display.
set_tests_properties(stills_window_exit PROPERTIES RUN_SERIAL TRUE)
