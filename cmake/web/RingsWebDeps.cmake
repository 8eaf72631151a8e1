# The browser build's third-party libraries, as IMPORTED targets over the
# cache that scripts/web-deps fills: rings_web::poco, rings_web::freetype,
# rings_web::tess, rings_web::zlib and rings_web::png (each with the cache's
# include/). Reads RINGS_WEB_DEPS_DIR (default build/web-deps of the source
# tree); touches nothing on disk.
if(NOT RINGS_WEB_DEPS_DIR)
  set(RINGS_WEB_DEPS_DIR "${CMAKE_SOURCE_DIR}/build/web-deps")
endif()
get_filename_component(RINGS_WEB_DEPS_DIR "${RINGS_WEB_DEPS_DIR}" ABSOLUTE)

# rings_web_dep(NAME ARCHIVE [DEPENDS...]): one target per archive; a
# missing archive (or its stamp) is one clear line.
function(rings_web_dep name archive)
  set(path "${RINGS_WEB_DEPS_DIR}/lib/${archive}")
  if(NOT EXISTS "${path}" OR NOT EXISTS "${RINGS_WEB_DEPS_DIR}/stamps/${name}")
    message(FATAL_ERROR "rings_web::${name}: ${path} is missing; run scripts/web-deps ${RINGS_WEB_DEPS_DIR}")
  endif()
  if(NOT TARGET rings_web::${name})
    add_library(rings_web::${name} STATIC IMPORTED GLOBAL)
    set_target_properties(rings_web::${name} PROPERTIES
      IMPORTED_LOCATION "${path}"
      INTERFACE_INCLUDE_DIRECTORIES "${RINGS_WEB_DEPS_DIR}/include")
    if(ARGN)
      set_target_properties(rings_web::${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
    endif()
  endif()
endfunction()

rings_web_dep(tess libtess.a)
rings_web_dep(poco libPocoFoundation.a)
