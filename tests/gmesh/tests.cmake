# Meshes and 3D on the GLSL renderer: unlit frames against the
# fixed-function renderer's through the render command, and lighting in a
# GLUT window on a core profile against GL's lighting formulas.
add_executable(mesh-scenes-render gmesh/meshScenesSketch.cpp)
target_compile_options(mesh-scenes-render PRIVATE ${RINGS_WARNINGS})
target_link_libraries(mesh-scenes-render PRIVATE rings_render rings_runtime)
target_link_options(mesh-scenes-render PRIVATE "LINKER:--wrap=main")

add_test(NAME glsl_mesh_frames
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gmesh/gmesh_tests.py
          --scenes $<TARGET_FILE:mesh-scenes-render>
          --heap $<TARGET_FILE:mesh-scenes-render-heap>)
set_tests_properties(glsl_mesh_frames PROPERTIES TIMEOUT 300)

add_executable(glsl_lighting_tests glsl/glslWindowMain.cpp gmesh/glslLightingTest.cpp)
target_compile_options(glsl_lighting_tests PRIVATE ${RINGS_WARNINGS})
target_link_libraries(glsl_lighting_tests PRIVATE rings_test_support)
target_link_options(glsl_lighting_tests PRIVATE "LINKER:--wrap=gettimeofday")
gtest_discover_tests(glsl_lighting_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

# The scenes sketch counting heap calls: meshes, kept meshes and cameras on
# the GLSL renderer make none per frame.
add_executable(mesh-scenes-render-heap gmesh/meshScenesSketch.cpp render/heapCount.cpp support/heapWraps.cpp)
target_compile_options(mesh-scenes-render-heap PRIVATE ${RINGS_WARNINGS})
target_link_libraries(mesh-scenes-render-heap PRIVATE rings_render rings_runtime)
foreach(sym main ${RENDER_HEAP_WRAPS})
  target_link_options(mesh-scenes-render-heap PRIVATE "LINKER:--wrap=${sym}")
endforeach()
