# Pictures at a scale in tiles on the GLSL renderer: the tiles against one
# pass, and the GLSL pictures against the fixed-function ones, through the
# render command (rings, the mesh scenes, the vocabulary sketch, the examples).
set(RINGS_GTILES_CASES rings beyond_viewport scenes vocabulary)
if(RINGS_BUILD_EXAMPLES)
  list(APPEND RINGS_GTILES_CASES examples)
endif()
foreach(case ${RINGS_GTILES_CASES})
  add_test(NAME gtiles_${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gtiles/gtiles_tests.py
            --render $<TARGET_FILE:rings-render> --scenes $<TARGET_FILE:mesh-scenes-render>
            --vocabulary $<TARGET_FILE:vocabulary-render> --tiled $<TARGET_FILE:tiled_sketch>
            --examples ${PROJECT_BINARY_DIR}/examples --case ${case})
  set_tests_properties(gtiles_${case} PROPERTIES TIMEOUT 600)
endforeach()
