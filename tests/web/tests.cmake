# The browser build in headless Chromium: pages against the render command's
# stills, input through DevTools, clean consoles. The pages are built first,
# by a fixture; every case skips itself when emcc or chromium is missing.
add_sketch(webInput SOURCES web/webInput/main.cpp web/webInput/webInputApp.cpp)

set(RINGS_WEB_TESTS ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/web/web_tests.py)
set(RINGS_WEB_PAGES rings-web webInput-web)
if(RINGS_BUILD_EXAMPLES)
  list(APPEND RINGS_WEB_PAGES plasmaTrail-web)
endif()
list(JOIN RINGS_WEB_PAGES "," RINGS_WEB_PAGE_LIST)
add_test(NAME web_pages
  COMMAND ${RINGS_WEB_TESTS} --case build --cmake ${CMAKE_COMMAND} --build-dir ${PROJECT_BINARY_DIR}
          --targets ${RINGS_WEB_PAGE_LIST})
set_tests_properties(web_pages PROPERTIES FIXTURES_SETUP web_pages SKIP_RETURN_CODE 77 TIMEOUT 1500)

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
