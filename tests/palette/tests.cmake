# The GLSL renderer's batch across matrix changes, in a GLUT window on a core
# profile: pixels against a draw per call, and the draws counted by wrapping
# glDrawArrays.
add_executable(glsl_batch_tests glsl/glslWindowMain.cpp palette/batchPaletteTest.cpp)
target_compile_options(glsl_batch_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(glsl_batch_tests PRIVATE rings_test_support)
target_link_options(glsl_batch_tests PRIVATE "LINKER:--wrap=gettimeofday" "LINKER:--wrap=glDrawArrays")
gtest_discover_tests(glsl_batch_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
