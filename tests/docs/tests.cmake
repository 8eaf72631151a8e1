# The documentation's code: every ```cpp block of the README and docs/ is
# compiled into docs-snippets-render (a build error is a stale snippet), and
# the test draws each picture again and compares it with docs/pictures/.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE RINGS_DOC_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
set(RINGS_DOC_SNIPPETS ${CMAKE_CURRENT_BINARY_DIR}/docSnippets.cpp)
add_custom_command(OUTPUT ${RINGS_DOC_SNIPPETS}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/docs_snippets.py generate
          --root ${PROJECT_SOURCE_DIR} --out ${RINGS_DOC_SNIPPETS}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/docs_snippets.py ${PROJECT_SOURCE_DIR}/README.md ${RINGS_DOC_PAGES}
  COMMENT "The documentation's snippets")
add_executable(docs-snippets-render docs/snippetSketch.cpp ${RINGS_DOC_SNIPPETS})
target_compile_options(docs-snippets-render PRIVATE ${RINGS_WARNINGS})
target_link_libraries(docs-snippets-render PRIVATE rings_render rings_runtime)
target_link_options(docs-snippets-render PRIVATE "LINKER:--wrap=main")

add_test(NAME docs_pictures
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/docs_snippets.py check
          --root ${PROJECT_SOURCE_DIR} --render $<TARGET_FILE:docs-snippets-render>)
set_tests_properties(docs_pictures PROPERTIES TIMEOUT 300)

# The pictures of programs in the pages (the examples' gallery): each made
# again by its program's render command.
if(RINGS_BUILD_EXAMPLES)
  add_test(NAME docs_gallery
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/docs_snippets.py gallery
            --root ${PROJECT_SOURCE_DIR} --bin ${PROJECT_BINARY_DIR}/examples)
  set_tests_properties(docs_gallery PROPERTIES TIMEOUT 300)
endif()
