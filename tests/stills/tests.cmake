# Stills that show what the window shows: tiles and bands drawn from the same
# state, a background set in draw, a vector file saved in the last frame, and
# stills replayed from the start.
add_executable(state-sketch-render stills/stateSketch.cpp)
target_compile_options(state-sketch-render PRIVATE ${RINGS_WARNINGS})
target_link_libraries(state-sketch-render PRIVATE rings_render rings_runtime)
target_link_options(state-sketch-render PRIVATE "LINKER:--wrap=main")
rings_test(random_state_tests SOURCES stills/randomStateTest.cpp)
