# The Windows build's tests (tests/CMakeLists.txt reads this first): the
# programs of unit/, generated/ and backend/win32/ built with the mingw
# compiler and GoogleTest from Debian's sources, run under Wine (the
# toolchain's emulator, scripts/wine-run), one Wine start per program. What
# Windows has not, its tests skip, saying why.
include(${PROJECT_SOURCE_DIR}/tests/gtest_sources.cmake)

function(towngame_test_suite)
    # The Windows window's keys and controllers, and its text conversions.
    towngame_test_program(backend/win32 backend towngame_core)
    foreach(program IN LISTS TOWNGAME_TEST_PROGRAMS)
        get_target_property(label ${program} TOWNGAME_LABEL)
        add_test(NAME windows_${program} COMMAND ${program} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(windows_${program} PROPERTIES LABELS ${label})
    endforeach()
endfunction()
