# Pictures at a scale in tiles on the GLSL renderer: the tiles against one
# pass, and the GLSL pictures against the fixed-function ones, through the
# render command (rings, the mesh scenes, the vocabulary sketch, points of
# widths that are not whole, the examples).
add_executable(point-widths-render gtiles/pointWidthsSketch.cpp)
target_compile_options(point-widths-render PRIVATE ${RINGS_WARNINGS})
target_link_libraries(point-widths-render PRIVATE rings_render rings_runtime)
target_link_options(point-widths-render PRIVATE "LINKER:--wrap=main")

set(RINGS_GTILES_CASES rings beyond_viewport scenes vocabulary points)
if(RINGS_BUILD_EXAMPLES)
  list(APPEND RINGS_GTILES_CASES examples)
endif()
foreach(case ${RINGS_GTILES_CASES})
  add_test(NAME gtiles_${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gtiles/gtiles_tests.py
            --render $<TARGET_FILE:rings-render> --scenes $<TARGET_FILE:mesh-scenes-render>
            --vocabulary $<TARGET_FILE:vocabulary-render> --tiled $<TARGET_FILE:tiled_sketch>
            --points $<TARGET_FILE:point-widths-render>
            --examples ${PROJECT_BINARY_DIR}/examples --case ${case})
  set_tests_properties(gtiles_${case} PROPERTIES TIMEOUT 600)
endforeach()

