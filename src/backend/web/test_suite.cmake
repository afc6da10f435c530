# The browser build's tests (tests/CMakeLists.txt reads this first): the
# programs of unit/, generated/ and backend/web/ compiled to wasm, with
# GoogleTest from Debian's sources, each run under node on the host's file
# system. One node run per program: starting node per test would take
# longer than the tests. What wasm or the browser build cannot do, its tests
# skip, saying why.
include(${PROJECT_SOURCE_DIR}/tests/gtest_sources.cmake)

function(towngame_test_suite)
    # The browser backend's pixel work, which needs no page.
    towngame_test_program(backend/web backend towngame_core)
    foreach(program IN LISTS TOWNGAME_TEST_PROGRAMS)
        towngame_node_program(${program})
        get_target_property(label ${program} TOWNGAME_LABEL)
        add_test(NAME wasm_${program}
            COMMAND node ${PROJECT_BINARY_DIR}/tests/${program}.js
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(wasm_${program} PROPERTIES LABELS ${label})
    endforeach()
endfunction()
