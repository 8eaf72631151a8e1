# The browser build, read by the top-level CMakeLists.txt when CMake runs
# under Emscripten's toolchain: rings_runtime from the sources that belong in
# a page (loop, events, utils, the graphics API on the GLSL renderer over
# WebGL2, meshes, fonts, images, shaders, buffers), stand-ins for the
# desktop-only pieces, and add_sketch() making each sketch a page
# (NAME.html, NAME.js, NAME.wasm and NAME.data for its data folder).
# Writes only the build folder.
include(${CMAKE_CURRENT_LIST_DIR}/RingsWebDeps.cmake)
# The runtime's tree, for add_sketch called from a parent project.
set(RINGS_WEB_TREE "${CMAKE_CURRENT_SOURCE_DIR}")

add_library(rings_runtime STATIC
  app/ofAppRunner.cpp
  app/ofAppEmscriptenWindow.cpp
  app/ofAppEmscriptenWindowInput.cpp
  app/ofAppGlutWindowBrowser.cpp
  app/ofWebPageParams.cpp
  app/ofFrameCycle.cpp
  app/ofInputState.cpp
  app/ofRendererKind.cpp
  graphics/ofGraphics.cpp
  graphics/ofCircleTable.cpp
  graphics/ofCircleTableFixes.cpp
  graphics/ofImage.cpp
  graphics/ofImageFileBrowser.cpp
  graphics/ofReadPixels.cpp
  graphics/ofSaveFrame.cpp
  graphics/ofShapes.cpp
  graphics/ofRectMode.cpp
  graphics/ofRoundedRect.cpp
  graphics/ofArc.cpp
  graphics/ofPolygon.cpp
  graphics/ofCurves.cpp
  graphics/ofTrueTypeFont.cpp
  graphics/ofTransform.cpp
  graphics/ofBitmapFont.cpp
  graphics/ofBitmapFontAtlas.cpp
  graphics/ofBitmapFontData.cpp
  graphics/ofMatrix4x4.cpp
  graphics/ofMatrixStack.cpp
  graphics/ofCurrentRenderer.cpp
  graphics/ofFlush.cpp
  graphics/ofBaseRenderer.cpp
  graphics/ofBlendMode.cpp
  graphics/ofShader.cpp
  graphics/ofFbo.cpp
  graphics/ofVectorOutput.cpp
  graphics/ofMesh.cpp
  graphics/ofVboMesh.cpp
  graphics/of3dGraphics.cpp
  graphics/ofCamera.cpp
  graphics/ofEasyCam.cpp
  graphics/ofLight.cpp
  graphics/ofMaterial.cpp
  graphics/ofTessellator.cpp
  gl/ofGLPrimitiveMode.cpp
  gl/ofGLRasterLimits.cpp
  gl/ofGLReadPixels.cpp
  gl/ofGLProgram.cpp
  gl/ofGLMeshBuffers.cpp
  gl/ofGLBitmapText.cpp
  gl/ofGLCoverageTexture.cpp
  gl/ofGLFramebufferObjects.cpp
  gl/ofGLFramebufferStack.cpp
  gl/ofGLImageTexture.cpp
  glsl/ofGLSLRenderer.cpp
  glsl/ofGLSLDefaultRenderer.cpp
  glsl/ofGLSLBatch.cpp
  glsl/ofGLSLPrograms.cpp
  glsl/ofGLSLTextures.cpp
  glsl/ofGLSLMesh.cpp
  glsl/ofGLSLLighting.cpp
  glsl/ofGLSLShader.cpp
  glsl/ofGLSLESSource.cpp
  glsl/ofGLSLFramebuffer.cpp
  glsl/ofGLSLTiles.cpp
  vector/ofVectorFilesBrowser.cpp
  sound/ofSoundPlayer.cpp
  sound/ofSoundMixer.cpp
  sound/ofSoundFileBrowser.cpp
  sound/ofSoundDeviceBrowser.cpp
  sound/ofSoundStream.cpp
  sound/ofSoundSpectrumBrowser.cpp
  video/ofQtUtils.cpp
  video/ofMovieBrowser.cpp
  utils/ofUtils.cpp
  utils/ofDataPath.cpp
  utils/ofFixedStepClock.cpp
  utils/ofExactClock.cpp
  utils/ofMath.cpp
  utils/ofGlibcRandom.cpp
  utils/ofRandomStateBrowser.cpp
  utils/ofAtomicFile.cpp
  utils/ofShutdownHooks.cpp
  utils/ofTempFiles.cpp
  utils/ofHeap.cpp
  platform/fmodSystem.cpp
  platform/quicktimeMovies.cpp
  platform/systemUIMode.cpp
  live/ofLiveRebuild.cpp
)
add_library(rings::runtime ALIAS rings_runtime)
target_include_directories(rings_runtime PUBLIC ${RINGS_WEB_TREE})
target_compile_options(rings_runtime PRIVATE ${RINGS_WARNINGS} PUBLIC ${RINGS_FP})
target_compile_features(rings_runtime PUBLIC cxx_std_17)
# The page's file system: the sketch's data folder at /data, the runtime's
# shipped data (fonts) at /rings/data.
target_compile_definitions(rings_runtime PUBLIC RINGS_DATA_DIR="/rings/data")
target_link_libraries(rings_runtime PUBLIC rings_web::poco rings_web::freetype rings_web::tess
  PRIVATE rings_web::png)
# WebGL2 only, through the programmable renderer (no legacy GL emulation);
# memory grows with what the sketch loads; the page's own shell.
target_link_options(rings_runtime INTERFACE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1 -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
  # The packed images are decoded by the browser as the page loads.
  --use-preload-plugins)

# add_sketch(<name> SOURCES <source>... [LIBRARIES <lib>...] [INCLUDES <dir>...]
#            [DEFINITIONS <def>...] [DATA <dir>]), as on the desktop: here
# <name> is the page, <name>.html beside <name>.js, <name>.wasm and, when
# the data folder exists, <name>.data holding it (mounted at /data, where
# ofToDataPath looks).
function(add_sketch name)
  cmake_parse_arguments(S "" "DATA" "SOURCES;LIBRARIES;INCLUDES;DEFINITIONS" ${ARGN})
  set(sources ${S_SOURCES} ${S_UNPARSED_ARGUMENTS})
  if(NOT sources)
    message(FATAL_ERROR "add_sketch(${name}): no sources")
  endif()
  if(NOT S_DATA)
    set(S_DATA data)
  endif()
  get_filename_component(data "${S_DATA}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/pages/${name}")
  target_link_libraries(${name} PRIVATE rings::runtime ${S_LIBRARIES})
  target_include_directories(${name} PRIVATE ${S_INCLUDES})
  target_compile_definitions(${name} PRIVATE ${S_DEFINITIONS} RINGS_SKETCH_DATA_DIR="/data")
  # The runtime's fonts always (a sketch names them as on the desktop), the
  # sketch's folder when it has one.
  set(pack "--preload-file=${RINGS_WEB_TREE}/data@/rings/data")
  if(IS_DIRECTORY "${data}")
    list(APPEND pack "--preload-file=${data}@/data")
    # A changed file packs the page again.
    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${data}/*")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${data_files})
  endif()
  target_link_options(${name} PRIVATE ${pack})
  # The page around it, titled with the sketch's name.
  set(RINGS_PAGE_TITLE "${name}")
  set(shell "${CMAKE_BINARY_DIR}/shells/${name}.html")
  configure_file("${RINGS_WEB_TREE}/cmake/web/shell.html.in" "${shell}" @ONLY)
  target_link_options(${name} PRIVATE "--shell-file=${shell}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${shell}")
endfunction()

# rings has no data folder of its own (data/ here is the runtime's).
add_sketch(rings SOURCES src/main.cpp src/testApp.cpp DATA src/data)
target_compile_options(rings PRIVATE ${RINGS_WARNINGS})
if(RINGS_BUILD_EXAMPLES)
  add_subdirectory(examples)
endif()

# The browser tests' input sketch, which prints its callbacks (tests/web/).
# It has no data folder (the default, data/ here, is the runtime's).
add_sketch(webInput SOURCES tests/web/webInput/main.cpp tests/web/webInput/webInputApp.cpp
  DATA tests/web/webInput/data)
