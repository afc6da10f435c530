# The SDL build's tests (tests/CMakeLists.txt reads this first): the
# system's GoogleTest, the programs that need SDL, the native font engine or
# the game's binary as a process, and every program's tests run one by one
# as CTest finds them.
find_package(GTest QUIET)
find_package(SDL2_image QUIET CONFIG)
set(missing "")
if(NOT GTest_FOUND)
    list(APPEND missing "GoogleTest (Debian: googletest libgtest-dev)")
endif()
if(NOT SDL2_image_FOUND)
    list(APPEND missing "SDL2_image (Debian: libsdl2-image-dev)")
endif()
if(missing)
    string(REPLACE ";" " and " missing "${missing}")
    message(FATAL_ERROR "The tests need ${missing}, which CMake cannot find: install them "
        "(bash scripts/deps.sh test installs every test package), or configure with "
        "-DTOWNGAME_TESTS=OFF")
endif()
include(GoogleTest)
set(TOWNGAME_GTEST_LIBRARIES GTest::gtest GTest::gtest_main)

function(towngame_test_suite)
    towngame_test_program(reference reference towngame_core SDL2_image::SDL2_image)
    towngame_test_program(reference/artgen reference towngame_core towngame_artgen_art
        SDL2_image::SDL2_image)
    # SDL2 too: tests push SDL events into the real window and attach virtual
    # game controllers; the glyph generator's library bakes the committed
    # atlas.
    towngame_test_program(backend/sdl backend towngame_core towngame_glyphgen_bake
        SDL2_image::SDL2_image)
    towngame_test_program(e2e e2e towngame_core SDL2_image::SDL2_image)
    towngame_test_program(soak soak towngame_core)
    foreach(program IN ITEMS towngame_e2e_tests towngame_backend_sdl_tests)
        target_compile_definitions(${program} PRIVATE TOWNGAME_BINARY="$<TARGET_FILE:towngame>")
        add_dependencies(${program} towngame)
    endforeach()

    # Under the sanitizers, fontconfig's process-long cache is not a leak of
    # ours.
    set(environment "")
    if(TOWNGAME_SANITIZE)
        set(environment
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/sanitizers/lsan.supp:print_suppressions=0")
    endif()
    foreach(program IN LISTS TOWNGAME_TEST_PROGRAMS)
        get_target_property(label ${program} TOWNGAME_LABEL)
        set(properties LABELS ${label})
        if(environment)
            list(APPEND properties ENVIRONMENT "${environment}")
        endif()
        gtest_discover_tests(${program} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    endforeach()
endfunction()
