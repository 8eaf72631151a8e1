# The browser build's own pieces, on the desktop: its circle table and random
# generator against glibc, its URL parameters and shader rewrite; and, under
# node, the same table and numbers from the wasm build (skipped without emcc
# or the library cache). Included from tests/CMakeLists.txt.
rings_test(browser_build_tests
  SOURCES browser/browserBuildTest.cpp ../graphics/ofCircleTable.cpp ../graphics/ofCircleTableFixes.cpp
          ../utils/ofGlibcRandom.cpp ../app/ofWebPageParams.cpp ../glsl/ofGLSLESSource.cpp)

add_executable(web_table_parity browser/tableParity.cpp)
target_compile_options(web_table_parity PRIVATE ${RINGS_WARNINGS} ${RINGS_FP})
rings_web_parity(table tableParity tess)

# Generators of the browser build's shipped data (not tests; run by hand):
# graphics/ofCircleTableFixes.cpp and graphics/ofBitmapFontData.cpp.
add_executable(make_circle_table_fixes EXCLUDE_FROM_ALL browser/makeCircleTableFixes.cpp)
target_compile_options(make_circle_table_fixes PRIVATE ${RINGS_WARNINGS} ${RINGS_FP})
add_executable(make_bitmap_font_data EXCLUDE_FROM_ALL browser/makeBitmapFontData.cpp)
target_link_libraries(make_bitmap_font_data PRIVATE GLUT::GLUT)
target_include_directories(make_bitmap_font_data PRIVATE ${PROJECT_SOURCE_DIR})

add_test(NAME web_page_needs_emcc
  COMMAND ${CMAKE_COMMAND} -DSCRIPT=${PROJECT_SOURCE_DIR}/cmake/web/makePage.sh
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/web-page-needs-emcc -P ${CMAKE_CURRENT_SOURCE_DIR}/browser/pageNeedsEmcc.cmake)
