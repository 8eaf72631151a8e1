# The browser build's libraries against the desktop's: the same tessellator
# source and FreeType calls, built natively and with emcc (run under node),
# print the same bytes. Skipped when emcc or the library cache (scripts/
# web-deps) is missing.
set(RINGS_WEB_DEPS_DIR "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "The cache scripts/web-deps fills")

add_executable(web_tess_parity web/tessParity.cpp ${PROJECT_SOURCE_DIR}/graphics/ofTessellator.cpp)
target_include_directories(web_tess_parity PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(web_tess_parity PRIVATE ${RINGS_WARNINGS} ${RINGS_FP})
target_link_libraries(web_tess_parity PRIVATE OpenGL::GLU)

add_executable(web_font_parity web/fontParity.cpp)
target_compile_options(web_font_parity PRIVATE ${RINGS_WARNINGS})
target_link_libraries(web_font_parity PRIVATE Freetype::Freetype)

# rings_web_parity(CHECK TARGET LIBS [ARGS...]): web_CHECK_parity against
# the wasm TARGET of tests/web/wasm, which links the LIBS of the cache.
function(rings_web_parity check target libs)
  add_test(NAME web_${check}_parity
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/web_parity.py
            --native $<TARGET_FILE:web_${check}_parity> --target ${target} --libs ${libs}
            --root ${PROJECT_SOURCE_DIR} --deps ${RINGS_WEB_DEPS_DIR} --work ${CMAKE_CURRENT_BINARY_DIR}/web -- ${ARGN})
  set_tests_properties(web_${check}_parity PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endfunction()

rings_web_parity(tess tessParity tess)
rings_web_parity(font fontParity freetype ${PROJECT_SOURCE_DIR}/data/fonts/DejaVuSans.ttf)
