# The GoogleTest suite compiled to wasm and run under node on the host's
# file system, built from Debian's googletest sources. Left out are the
# tests that need what the browser build does not have: SDL (the window,
# its events and controllers; SDL_image and SDL's BMP decoder as
# references), the native font engine, glibc's heap statistics, and
# starting the native game binary as a process.
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "The wasm tests are built from Debian's GoogleTest sources, and "
        "/usr/src/googletest has none: install the googletest package, or configure with "
        "-DTOWNGAME_TESTS=OFF")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(native_only_tests
    data_dir_test data_search_test headless_runner_test hostile_files_test install_test outputs_test
    gamepad_test keymap_test replay_test scale_test screenshot_file_test session_test window_test
    icon_test png_encoder_test glyph_atlas_test bmp_decoder_test soak_test bindings_test
    settings_test level_tools_test level_map_test levels_doc_test)
file(GLOB web_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
foreach(name IN LISTS native_only_tests)
    list(REMOVE_ITEM web_test_sources ${PROJECT_SOURCE_DIR}/tests/${name}.cpp)
endforeach()

file(GLOB artgen_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/artgen/*.cpp)
list(FILTER artgen_sources EXCLUDE REGEX ".*/main\\.cpp$")
add_library(towngame_artgen_art STATIC ${artgen_sources})
target_include_directories(towngame_artgen_art PUBLIC ${PROJECT_SOURCE_DIR}/tools/artgen)
target_link_libraries(towngame_artgen_art PUBLIC ${TOWNGAME_LAYER_LIBRARIES})

add_executable(towngame_tests ${web_test_sources})
target_link_libraries(towngame_tests PRIVATE
    ${TOWNGAME_LAYER_LIBRARIES} towngame_web_process towngame_artgen_art gtest gtest_main)
target_include_directories(towngame_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(towngame_tests PRIVATE TOWNGAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_options(towngame_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_pre.js")
set_property(TARGET towngame_tests APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/node_pre.js)

# One run of the whole suite: starting node per test would take longer than
# the tests. The comparisons with 80-bit long double need x87; wasm's long
# double is another format. emscripten's view of the host's file system
# under node takes a named pipe for an ordinary file, so the bounded read's
# table of file kinds (which makes one) stays native; a page has none.
add_test(NAME wasm_unit_tests
    COMMAND node ${PROJECT_BINARY_DIR}/towngame_tests.js
        --gtest_filter=-BarCoverShare.MatchesExtendedFloatingPoint*:BoundedFile.EachKindOfFileGivesItsOutcome
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
