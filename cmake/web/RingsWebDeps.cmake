# The browser build's third-party libraries, as IMPORTED targets over the
# cache that scripts/web-deps fills: rings_web::poco, rings_web::freetype,
# rings_web::tess, rings_web::zlib and rings_web::png (each with the cache's
# include/). Reads RINGS_WEB_DEPS_DIR (default build/web-deps of the source
# tree); touches nothing on disk.
include_guard(GLOBAL)

if(NOT RINGS_WEB_DEPS_DIR)
  set(RINGS_WEB_DEPS_DIR "${CMAKE_SOURCE_DIR}/build/web-deps")
endif()
get_filename_component(RINGS_WEB_DEPS_DIR "${RINGS_WEB_DEPS_DIR}" ABSOLUTE)

# rings_web_dep(NAME ARCHIVE [LINKS...]): one target per archive. A missing
# archive, or one without its stamp (a build that stopped half way), is one
# clear line.
function(rings_web_dep name archive)
  set(path "${RINGS_WEB_DEPS_DIR}/lib/${archive}")
  if(NOT EXISTS "${path}" OR NOT EXISTS "${RINGS_WEB_DEPS_DIR}/stamps/${name}")
    message(FATAL_ERROR "rings_web::${name}: ${path} is missing; run scripts/web-deps ${RINGS_WEB_DEPS_DIR}")
  endif()
  add_library(rings_web::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(rings_web::${name} PROPERTIES
    IMPORTED_LOCATION "${path}"
    INTERFACE_INCLUDE_DIRECTORIES "${RINGS_WEB_DEPS_DIR}/include"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

rings_web_dep(tess libtess.a)
rings_web_dep(poco libPocoFoundation.a)
rings_web_dep(freetype libfreetype.a rings_web::zlib)
# FreeType's headers live in a folder of their own, found through ft2build.h.
set_property(TARGET rings_web::freetype APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             "${RINGS_WEB_DEPS_DIR}/include/freetype2")
rings_web_dep(zlib libz.a)
rings_web_dep(png libpng.a rings_web::zlib)
