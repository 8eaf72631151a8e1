# Meshes and 3D on the GLSL renderer: unlit frames against the
# fixed-function renderer's through the render command, and lighting in a
# GLUT window on a core profile against GL's lighting formulas.
add_executable(mesh-scenes-render gmesh/meshScenesSketch.cpp)
target_compile_options(mesh-scenes-render PRIVATE ${RINGS_WARNINGS})
target_link_libraries(mesh-scenes-render PRIVATE rings_render rings_runtime)
target_link_options(mesh-scenes-render PRIVATE "LINKER:--wrap=main")

add_test(NAME glsl_mesh_frames
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gmesh/gmesh_tests.py
          --scenes $<TARGET_FILE:mesh-scenes-render>)
set_tests_properties(glsl_mesh_frames PROPERTIES TIMEOUT 300)
