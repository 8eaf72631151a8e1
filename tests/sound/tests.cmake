#The sound tests : files decoded and refused; the stream and players on a
#PulseAudio server that the binary starts for itself(support / soundServer);
#the mixer's heap calls counted.
rings_test(sound_file_tests SOURCES sound / soundFileTest.cpp)
    target_link_libraries(sound_file_tests PRIVATE PkgConfig::SOUND)

#One process for all the cases, which share the server it starts(a new
#null sink takes about two seconds before it first plays).
        add_executable(sound_device_tests sound / soundDeviceTest.cpp support / soundServer.cpp)
            target_compile_options(sound_device_tests PRIVATE ${RINGS_WARNINGS})
                target_link_libraries(sound_device_tests PRIVATE rings_test_support GTest::gtest_main PkgConfig::SOUND)
                    target_link_options(sound_device_tests PRIVATE "LINKER:--wrap=gettimeofday")
                        add_test(NAME sound_device_tests COMMAND sound_device_tests)
                            set_tests_properties(sound_device_tests PROPERTIES TIMEOUT 180)
