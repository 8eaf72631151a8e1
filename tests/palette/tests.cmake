# The GLSL renderer's batch across matrix changes, in a GLUT window on a core
# profile: pixels against a draw per call, and the draws counted by wrapping
# glDrawArrays.
add_executable(glsl_batch_tests glsl/glslWindowMain.cpp palette/batchPaletteTest.cpp)
target_compile_options(glsl_batch_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(glsl_batch_tests PRIVATE rings_test_support)
target_link_options(glsl_batch_tests PRIVATE "LINKER:--wrap=gettimeofday" "LINKER:--wrap=glDrawArrays")
gtest_discover_tests(glsl_batch_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

# The batch benchmark's tree (a push, rotate, line, translate and pop per
# branch) on both renderers: the pixels of the bare GL program that places
# the same lines once, byte for byte.
foreach(renderer gl glsl)
  add_test(NAME batch_pixels_tree_${renderer}
    COMMAND ${CMAKE_COMMAND} -E env RINGS_RENDERER=${renderer}
            ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/run_batch.py --check --shapes tree --counts 4096
            --sketch $<TARGET_FILE:batch_sketch> --bare $<TARGET_FILE:batch_bare>)
  set_tests_properties(batch_pixels_tree_${renderer} PROPERTIES TIMEOUT 120)
endforeach()
