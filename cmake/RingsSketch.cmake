# add_sketch(<name> <source>...): an executable sketch linked with the runtime.
# Used in the tree and installed with the package; defines only that function.
function(add_sketch name)
  add_executable(${name} ${ARGN})
  target_compile_features(${name} PRIVATE cxx_std_17)
  target_link_libraries(${name} PRIVATE rings::runtime)
endfunction()
