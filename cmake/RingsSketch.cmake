# add_sketch(<name> <source>...) or
# add_sketch(<name> SOURCES <source>... [LIBRARIES <lib>...] [INCLUDES <dir>...]
#            [DEFINITIONS <def>...] [DATA <dir>]):
# the sketch <name> in its window; <name>-render, the same sources with the
# render command in front of their main (stills, PNG sequences and video,
# offscreen; `<name>-render --help`); and <name>-live, the sketch in its
# window rebuilt and reloaded on each save of its sources (its code is the
# module <name>-live-module, built on this build tree).
#
# The sketch's settings live on the window target <name>: the keywords put
# them there, and so does target_include_directories(<name> ...) or
# target_link_libraries(<name> ...) after the call. <name>-render and
# <name>-live-module take whatever the window target has when the build is
# generated, so they build with the same folders, libraries and definitions.
# DATA is the sketch's data folder in its source tree (data/ beside the
# calling CMakeLists.txt by default), where ofToDataPath looks when there is
# no data/ beside the program.
#
# <name>-web (not built by default) makes the sketch a web page in
# web/<name>/ of the build folder (index.html, <name>.js, <name>.wasm and
# <name>.data for the data folder), through a sub-build with Emscripten in
# web-build/; it needs the runtime's source tree (this project, or one that
# adds it with add_subdirectory) and Debian's emscripten (scripts/web).
#
# Used in the tree and installed with the package; also defines
# add_sketch_live(<name> <source>...), which makes only <name>-live and its
# module, with no window target to take settings from.
function(add_sketch name)
  cmake_parse_arguments(S "" "DATA" "SOURCES;LIBRARIES;INCLUDES;DEFINITIONS" ${ARGN})
  # The first form: every argument after the name is a source.
  set(sources ${S_SOURCES} ${S_UNPARSED_ARGUMENTS})
  if(NOT sources)
    message(FATAL_ERROR "add_sketch(${name}): no sources")
  endif()
  if(NOT S_DATA)
    set(S_DATA data)
  endif()
  get_filename_component(data "${S_DATA}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")

  add_executable(${name} ${sources})
  target_compile_features(${name} PRIVATE cxx_std_17)
  target_link_libraries(${name} PRIVATE rings::runtime ${S_LIBRARIES})
  target_include_directories(${name} PRIVATE ${S_INCLUDES})
  target_compile_definitions(${name} PRIVATE ${S_DEFINITIONS} RINGS_SKETCH_DATA_DIR="${data}")

  add_executable(${name}-render ${sources})
  target_compile_features(${name}-render PRIVATE cxx_std_17)
  _rings_sketch_settings_from(${name}-render ${name})
  target_link_libraries(${name}-render PRIVATE rings::render rings::runtime $<TARGET_PROPERTY:${name},LINK_LIBRARIES>)
  # The command's entry point runs first and calls the sketch's main itself.
  target_link_options(${name}-render PRIVATE "LINKER:--wrap=main")

  _rings_add_sketch_live(${name} "${name}" ${sources})
  add_sketch_web(${name})
  # The module is a shared object: the sketch's own static libraries must be
  # position-independent to go in it. Their list is known once every folder
  # has been read, so this runs at the end of the top-level CMakeLists.txt
  # (EVAL: a deferred call reads its arguments when it runs, not now).
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _rings_sketch_libraries_pic [[${name}]])")
endfunction()

# The runtime's source tree when this file is read from it (not from an
# installed package, which has no browser runtime to build).
get_filename_component(_RINGS_TREE "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT EXISTS "${_RINGS_TREE}/cmake/web/RingsWeb.cmake")
  set(_RINGS_TREE "")
endif()

# <name>-web alone, for a sketch whose targets are made by hand (rings).
function(add_sketch_web name)
  if(TARGET ${name}-web)
    return()
  endif()
  if(NOT _RINGS_TREE)
    add_custom_target(${name}-web
      COMMAND ${CMAKE_COMMAND} -E echo "${name}-web: web pages need the rings source tree (add_subdirectory), not the installed package"
      COMMAND ${CMAKE_COMMAND} -E false
      VERBATIM)
    return()
  endif()
  add_custom_target(${name}-web
    COMMAND "${_RINGS_TREE}/cmake/web/makePage.sh" "${name}" "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/web-build"
            "${CMAKE_BINARY_DIR}/web/${name}" "${CMAKE_BINARY_DIR}/web-deps" "${_RINGS_TREE}"
    USES_TERMINAL VERBATIM)
endfunction()

function(add_sketch_live name)
  _rings_add_sketch_live(${name} "" ${ARGN})
endfunction()

# Compile settings of target `from` (its folders, definitions and options,
# with those its libraries bring) given to target `to` as well.
function(_rings_sketch_settings_from to from)
  target_include_directories(${to} PRIVATE $<TARGET_PROPERTY:${from},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${to} PRIVATE $<TARGET_PROPERTY:${from},COMPILE_DEFINITIONS>)
  target_compile_options(${to} PRIVATE $<TARGET_PROPERTY:${from},COMPILE_OPTIONS>)
endfunction()

function(_rings_sketch_libraries_pic name)
  get_target_property(libs ${name} LINK_LIBRARIES)
  set(seen "")
  while(libs)
    list(POP_FRONT libs lib)
    if(NOT TARGET "${lib}" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${lib}")
    get_target_property(imported "${lib}" IMPORTED)
    get_target_property(type "${lib}" TYPE)
    get_target_property(aliased "${lib}" ALIASED_TARGET)
    if(aliased)
      list(APPEND libs "${aliased}")
      continue()
    endif()
    if(imported OR type STREQUAL "INTERFACE_LIBRARY" OR lib MATCHES "^rings_")
      continue()
    endif()
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
      set_property(TARGET "${lib}" PROPERTY POSITION_INDEPENDENT_CODE ON)
    endif()
    get_target_property(more "${lib}" LINK_LIBRARIES)
    if(more)
      list(APPEND libs ${more})
    endif()
  endwhile()
endfunction()

function(_rings_add_sketch_live name window)
  set(sources ${ARGN})
  # The sketch's code, main included, as a module that links no runtime: its
  # runtime symbols resolve against the live host, which holds the one copy.
  # -g: the host reads the class's layout from the debug information.
  add_library(${name}-live-module MODULE ${sources})
  target_compile_features(${name}-live-module PRIVATE cxx_std_17)
  target_include_directories(${name}-live-module PRIVATE
    $<TARGET_PROPERTY:rings::runtime,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name}-live-module PRIVATE
    $<TARGET_PROPERTY:rings::runtime,INTERFACE_COMPILE_DEFINITIONS>)
  # GCC's unique symbols (static locals of inline functions) would pin the
  # module in memory: dlclose could never unload an old build.
  target_compile_options(${name}-live-module PRIVATE
    $<TARGET_PROPERTY:rings::runtime,INTERFACE_COMPILE_OPTIONS> -g $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  if(window)
    # The window's settings and its libraries, but not the runtime (nor the
    # render or live libraries): the host holds the one copy of those.
    _rings_sketch_settings_from(${name}-live-module ${window})
    target_link_libraries(${name}-live-module PRIVATE
      "$<FILTER:$<TARGET_PROPERTY:${window},LINK_LIBRARIES>,EXCLUDE,^rings(::|_)(runtime|render|live)$>")
  endif()
  # The runtime's headers, parsed once: a rebuild then compiles little more
  # than the sketch's own lines (about 0.25 s against 0.6 s for testApp.cpp).
  target_precompile_headers(${name}-live-module PRIVATE <rings.h>)
  # gold links the module with its debug information in a fraction of the
  # time of the default linker.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=gold" RINGS_LIVE_HAVE_GOLD)
  if(RINGS_LIVE_HAVE_GOLD)
    target_link_options(${name}-live-module PRIVATE "-fuse-ld=gold")
  endif()

  # What the host needs to know: the module, the build command, the folders
  # of the sources (their headers live there too).
  set(dirs "")
  foreach(src IN LISTS sources)
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(dir "${abs}" DIRECTORY)
    list(APPEND dirs "${dir}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(dir_items "")
  foreach(dir IN LISTS dirs)
    string(APPEND dir_items "R\"live(${dir})live\", ")
  endforeach()
  file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${name}-live-config.cpp" CONTENT
"// Generated by add_sketch: what ${name}-live needs to know about the sketch.
#include \"live/ofLiveConfig.h\"

namespace {
const char* const kBuild[] = {R\"live(${CMAKE_COMMAND})live\", \"--build\", R\"live(${CMAKE_BINARY_DIR})live\", \"--target\", \"${name}-live-module\", nullptr};
const char* const kWatch[] = {${dir_items}nullptr};
}  // namespace

extern const ofLiveConfig ofLiveSketchConfig = {\"${name}\", R\"live($<TARGET_FILE:${name}-live-module>)live\", kBuild, kWatch};
")
  add_executable(${name}-live "${CMAKE_CURRENT_BINARY_DIR}/${name}-live-config.cpp")
  target_compile_features(${name}-live PRIVATE cxx_std_17)
  target_link_libraries(${name}-live PRIVATE rings::live)
  set_target_properties(${name}-live PROPERTIES ENABLE_EXPORTS ON)
  add_dependencies(${name}-live ${name}-live-module)
endfunction()
