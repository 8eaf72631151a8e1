# add_sketch(<name> <source>...): the sketch <name> in its window, and
# <name>-render, the same sources with the render command in front of their
# main (stills, PNG sequences and video, offscreen; `<name>-render --help`).
function(add_sketch name)
  add_executable(${name} ${ARGN})
  target_compile_features(${name} PRIVATE cxx_std_17)
  target_link_libraries(${name} PRIVATE rings::runtime)

  add_executable(${name}-render ${ARGN})
  target_compile_features(${name}-render PRIVATE cxx_std_17)
  target_link_libraries(${name}-render PRIVATE rings::render rings::runtime)
  # The command's entry point runs first and calls the sketch's main itself.
  target_link_options(${name}-render PRIVATE "LINKER:--wrap=main")
endfunction()
