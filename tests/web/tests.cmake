# The browser build's libraries against the desktop's: the same tessellator
# source, FreeType calls, events and PNG coding, built natively and with emcc
# (run under node), print the same bytes. Skipped when emcc or the library cache (scripts/
# web-deps) is missing.
set(RINGS_WEB_DEPS_DIR "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "The cache scripts/web-deps fills")

add_executable(web_tess_parity web/tessParity.cpp ${PROJECT_SOURCE_DIR}/graphics/ofTessellator.cpp)
target_include_directories(web_tess_parity PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(web_tess_parity PRIVATE ${RINGS_WARNINGS} ${RINGS_FP})
target_link_libraries(web_tess_parity PRIVATE OpenGL::GLU)

add_executable(web_font_parity web/fontParity.cpp)
target_compile_options(web_font_parity PRIVATE ${RINGS_WARNINGS})
target_link_libraries(web_font_parity PRIVATE Freetype::Freetype)

add_executable(web_event_parity web/eventParity.cpp)
target_include_directories(web_event_parity PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(web_event_parity PRIVATE ${RINGS_WARNINGS})
target_link_libraries(web_event_parity PRIVATE Poco::Foundation)

add_executable(web_png_parity web/pngParity.cpp)
target_compile_options(web_png_parity PRIVATE ${RINGS_WARNINGS})
target_link_libraries(web_png_parity PRIVATE PNG::PNG)

# The cache itself, before any test reads it: a page's build fills it when it
# is missing, and a check reading it meanwhile would find it half made.
# Skipped without emcc (scripts/test installs it; no test installs packages).
add_test(NAME web_deps
  COMMAND sh -c "command -v emcc >/dev/null || { echo 'no emcc: the browser libraries are not built'; exit 77; }; exec env -u LD_PRELOAD \"$1\" \"$2\"" web_deps
          ${PROJECT_SOURCE_DIR}/scripts/web-deps ${RINGS_WEB_DEPS_DIR})
set_tests_properties(web_deps PROPERTIES FIXTURES_SETUP web_deps SKIP_RETURN_CODE 77 TIMEOUT 900)

# rings_web_parity(CHECK TARGET LIBS [ARGS...]): web_CHECK_parity against
# the wasm TARGET of tests/web/wasm, which links the LIBS of the cache.
function(rings_web_parity check target libs)
  add_test(NAME web_${check}_parity
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/web_parity.py
            --native $<TARGET_FILE:web_${check}_parity> --target ${target} --libs ${libs}
            --root ${PROJECT_SOURCE_DIR} --deps ${RINGS_WEB_DEPS_DIR} --work ${CMAKE_CURRENT_BINARY_DIR}/web -- ${ARGN})
  set_tests_properties(web_${check}_parity PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 FIXTURES_REQUIRED web_deps)
endfunction()

rings_web_parity(tess tessParity tess)
rings_web_parity(font fontParity freetype ${PROJECT_SOURCE_DIR}/data/fonts/DejaVuSans.ttf)
rings_web_parity(event eventParity poco)
rings_web_parity(png pngParity png,zlib ${PROJECT_SOURCE_DIR}/docs/imageText.png)

# The browser build in headless Chromium: pages against the render command's
# stills, input through DevTools, clean consoles. The pages are built first,
# by a fixture; every case skips itself when emcc or chromium is missing.
add_sketch(webInput SOURCES web/webInput/main.cpp web/webInput/webInputApp.cpp DATA web/webInput/data)

# The pages are the same in the sanitizer build (emcc builds them without
# sanitizers), so they are tested in the plain build only.
if(NOT RINGS_SANITIZE)
  set(RINGS_WEB_TESTS ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/web_tests.py)
  set(RINGS_WEB_PAGES rings-web webInput-web)
  if(RINGS_BUILD_EXAMPLES)
    list(APPEND RINGS_WEB_PAGES plasmaTrail-web)
  endif()
  list(JOIN RINGS_WEB_PAGES "," RINGS_WEB_PAGE_LIST)
  add_test(NAME web_pages
    COMMAND ${RINGS_WEB_TESTS} --case build --cmake ${CMAKE_COMMAND} --build-dir ${PROJECT_BINARY_DIR}
            --targets ${RINGS_WEB_PAGE_LIST})
  set_tests_properties(web_pages PROPERTIES FIXTURES_SETUP web_pages FIXTURES_REQUIRED web_deps SKIP_RETURN_CODE 77
                                 TIMEOUT 1500)

  add_test(NAME web_rings_pixels
    COMMAND ${RINGS_WEB_TESTS} --case pixels --web ${PROJECT_BINARY_DIR}/web --sketch rings
            --render $<TARGET_FILE:rings-render> --times 0,1,7,4000 --step 3@4)
  add_test(NAME web_input COMMAND ${RINGS_WEB_TESTS} --case input --web ${PROJECT_BINARY_DIR}/web)
  set(RINGS_WEB_CASES web_rings_pixels web_input)
  if(RINGS_BUILD_EXAMPLES)
    # A shader over the frame and an offscreen buffer drawn on at each 1/60 s
    # up to the clock: a still holds its whole trail.
    add_test(NAME web_plasmaTrail_pixels
      COMMAND ${RINGS_WEB_TESTS} --case pixels --web ${PROJECT_BINARY_DIR}/web --sketch plasmaTrail
              --render $<TARGET_FILE:plasmaTrail-render> --times 0.5,7)
    list(APPEND RINGS_WEB_CASES web_plasmaTrail_pixels)
  endif()
  set_tests_properties(${RINGS_WEB_CASES} PROPERTIES FIXTURES_REQUIRED web_pages SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
