# Interrupts, the live program's exit and the checks that hold under load.
foreach(case hard_interrupt job_stopped_alone)
  add_test(NAME render_${case}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/render/render_tests.py
            --render $<TARGET_FILE:rings-render> --count-render $<TARGET_FILE:call-count-render> --case ${case})
  set_tests_properties(render_${case} PROPERTIES TIMEOUT 240)
endforeach()
# Escape during a rebuild that never ends (the live probe against the
# installed runtime, so not in the sanitizer build, as live_reload).
if(NOT RINGS_SANITIZE)
  add_test(NAME live_exit
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/live_exit.py
            --build ${PROJECT_BINARY_DIR} --probe ${CMAKE_CURRENT_SOURCE_DIR}/live/probe)
  set_tests_properties(live_exit PROPERTIES ENVIRONMENT "${RINGS_PYTHONPATH}" TIMEOUT 180 RUN_SERIAL TRUE)
endif()
# The parent's view of its jobs: their failure lines and temporaries.
rings_test(render_jobs_tests SOURCES reliability/jobsTest.cpp WRAP fork)
target_link_libraries(render_jobs_tests PRIVATE rings_render)
