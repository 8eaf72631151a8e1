# A newcomer's habits and sketch projects: the rectangle mode, rounded
# rectangles, arcs and bitmap text measurement in the real GL window; the
# data folder's resolution; the mouse wheel through GLUT's callbacks and
# through real X input; no heap call in the drawing calls or the wheel; the
# code of the docs pages.
rings_test(habits_gl_tests GL SOURCES newcomer/rectModeArcTest.cpp)
# In a folder of its own: the tests make and remove data/ beside the program,
# so they run one at a time (ctest runs each case as a process of its own).
rings_test(data_path_tests SOURCES newcomer/dataPathTest.cpp PROPERTIES RESOURCE_LOCK data_beside_data_path_tests)
set_target_properties(data_path_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/dataPath)
target_compile_definitions(data_path_tests PRIVATE RINGS_TEST_FONT="${PROJECT_SOURCE_DIR}/data/fonts/DejaVuSans.ttf")
rings_test(wheel_dispatch_tests SOURCES newcomer/wheelDispatchTest.cpp)
add_executable(wheel_probe newcomer/wheelProbe.cpp)
target_compile_options(wheel_probe PRIVATE ${RINGS_WARNINGS})
target_link_libraries(wheel_probe PRIVATE rings_runtime)
add_test(NAME wheel_input
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/newcomer/wheel_input.py --probe $<TARGET_FILE:wheel_probe>)
set_tests_properties(wheel_input PROPERTIES ENVIRONMENT "${RINGS_PYTHONPATH}" TIMEOUT 120 RUN_SERIAL TRUE)
# The new calls allocate nothing: the heap entry points wrapped in this
# binary alone (no GL call recorder, which allocates).
add_executable(habits_heap_tests gl/glMain.cpp newcomer/habitsHeapTest.cpp support/heapWraps.cpp)
target_compile_options(habits_heap_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(habits_heap_tests PRIVATE rings_test_support)
foreach(sym gettimeofday malloc calloc realloc _Znwm _Znam)
  target_link_options(habits_heap_tests PRIVATE "LINKER:--wrap=${sym}")
endforeach()
gtest_discover_tests(habits_heap_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
