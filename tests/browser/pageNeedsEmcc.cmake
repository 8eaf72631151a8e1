# NAME-web's step without emcc on the PATH: status 1, one stderr line that
# says how to get it, and no page folder. Run with cmake -P; reads SCRIPT
# (cmake/web/makePage.sh) and WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND env PATH=${WORK}/no-such-folder /bin/bash "${SCRIPT}" demo "${WORK}/src" "${WORK}/web-build"
          "${WORK}/web/demo" "${WORK}/web-deps" "${WORK}/src"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\n" newlines "${err}")
list(LENGTH newlines lines)
if(NOT status EQUAL 1 OR NOT lines EQUAL 1 OR NOT err MATCHES "^demo-web: emcc not found: install Debian's emscripten"
   OR NOT out STREQUAL "" OR EXISTS "${WORK}/web/demo")
  message(FATAL_ERROR "status ${status}, ${lines} stderr lines:\n${err}\nstdout:\n${out}")
endif()
message(STATUS "without emcc: status 1 and: ${err}")
