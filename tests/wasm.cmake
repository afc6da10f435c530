# The wasm test programs run under node on the host's file system, built
# from Debian's googletest sources; towngame_wasm_suite() runs them.
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "The wasm tests are built from Debian's GoogleTest sources, and "
        "/usr/src/googletest has none: install the googletest package, or configure with "
        "-DTOWNGAME_TESTS=OFF")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(TOWNGAME_GTEST_LIBRARIES gtest gtest_main)

# One node run per program: starting node per test would take longer than
# the tests. The comparisons with 80-bit long double need x87; wasm's long
# double is another format. emscripten's view of the host's file system
# under node takes a named pipe for an ordinary file, so the bounded read's
# table of file kinds (which makes one) stays native; a page has none. The
# browser build reads and writes no Tiled maps (src/backend/web/content/ and
# level_tools/ refuse them), so the Tiled tests, and the live reload's,
# which reloads maps, are the native build's; the level tools' Tiled tests
# need nlohmann-json, which this build has not.
set(TOWNGAME_WASM_FILTER
    -BarCoverPercent.MatchesExtendedFloatingPoint*:BoundedFile.EachKindOfFileGivesItsOutcome:TiledLevel.*:LevelReload.*)
set(TOWNGAME_TESTS_LEFT_OUT unit/level_tools/tiled_test.cpp)
function(towngame_wasm_suite)
    foreach(program IN LISTS ARGN)
        towngame_node_program(${program})
        get_target_property(label ${program} TOWNGAME_LABEL)
        add_test(NAME wasm_${program}
            COMMAND node ${PROJECT_BINARY_DIR}/tests/${program}.js
                --gtest_filter=${TOWNGAME_WASM_FILTER}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(wasm_${program} PROPERTIES LABELS ${label})
    endforeach()
endfunction()
