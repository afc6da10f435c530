# The browser build, chosen when the toolchain is emscripten
# (emcmake cmake -S . -B build-web -G Ninja). Included before the layers,
# it sets what every web target is compiled and linked with;
# towngame_web_build(), called after them, gives the platform layer its
# browser files and makes the page, the node runner and the wasm tests.
#
# No SDL at all: the native platform files that use it are left out, and a
# folder of stand-ins for every header of emscripten's bundled SDL comes
# first on the include path, so including one fails to compile.

# emscripten's JavaScript optimizer needs Debian's acorn from there.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# Without -fexceptions every throw aborts. Bulk memory makes each pixel run
# copy one memory.copy; SIMD makes the canvas's pixel conversion five times
# faster. The page's memory grows as pictures are loaded.
add_compile_options(-fexceptions -mbulk-memory -msimd128)
add_link_options(-fexceptions -mbulk-memory -msimd128 -sALLOW_MEMORY_GROWTH=1)

set(TOWNGAME_NO_SDL_DIR ${PROJECT_BINARY_DIR}/no_sdl)
file(GLOB bundled_sdl_headers RELATIVE ${EMSCRIPTEN_SYSROOT}/include/SDL
    ${EMSCRIPTEN_SYSROOT}/include/SDL/*.h)
foreach(header IN LISTS bundled_sdl_headers ITEMS SDL_ttf.h SDL_image.h)
    foreach(dir "" "/SDL" "/SDL2")
        file(CONFIGURE OUTPUT ${TOWNGAME_NO_SDL_DIR}${dir}/${header}
            CONTENT "#error \"the browser build uses no SDL: this file may not include ${header}\"\n")
    endforeach()
endforeach()
include_directories(BEFORE ${TOWNGAME_NO_SDL_DIR})

if(TOWNGAME_TESTS)
    enable_testing()
endif()

# Native platform files that use SDL, SDL_ttf, SDL_image or fontconfig.
# canvas_font, error_box, key_bindings and png_file have browser versions of
# the same name in src/platform/web/; the page (web/page.cpp) does the
# window's, keys' and controllers' work.
set(TOWNGAME_NATIVE_ONLY_PLATFORM_FILES
    canvas_font error_box form_window gamepads key_bindings keymap png_file sdl_handles)

function(towngame_web_build)
    get_target_property(platform_sources towngame_platform SOURCES)
    foreach(name IN LISTS TOWNGAME_NATIVE_ONLY_PLATFORM_FILES)
        list(REMOVE_ITEM platform_sources ${PROJECT_SOURCE_DIR}/src/platform/${name}.cpp)
    endforeach()
    file(GLOB web_platform CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp)
    list(REMOVE_ITEM web_platform ${PROJECT_SOURCE_DIR}/src/platform/web/process_file_mask.cpp)
    set_property(TARGET towngame_platform PROPERTY SOURCES ${platform_sources} ${web_platform})
    # Linked into every program whole (see the file).
    add_library(towngame_web_process OBJECT
        ${PROJECT_SOURCE_DIR}/src/platform/web/process_file_mask.cpp)
    target_link_libraries(towngame_web_process PRIVATE towngame_warnings)

    # The browser's message loop takes the window's place.
    get_target_property(app_sources towngame_app SOURCES)
    list(REMOVE_ITEM app_sources ${PROJECT_SOURCE_DIR}/src/app/window_loop.cpp)
    set_property(TARGET towngame_app PROPERTY SOURCES
        ${app_sources} ${PROJECT_SOURCE_DIR}/src/app/web/browser_loop.cpp)

    # The page: towngame.js, .wasm and .data (pics/ and data/, names kept
    # as they are), index.html and its script.
    add_executable(towngame ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
    target_link_libraries(towngame PRIVATE ${TOWNGAME_LAYER_LIBRARIES} towngame_web_process)
    # The packed files are at the root of the page's file system.
    target_compile_definitions(towngame PRIVATE TOWNGAME_DATA_DIR="/")
    target_link_options(towngame PRIVATE
        -sENVIRONMENT=web
        -sEXPORTED_FUNCTIONS=_main,_towngame_test_start,_towngame_test_run,_towngame_test_record,_towngame_test_picture
        -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS,HEAPU8
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/pics@/pics"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
        "SHELL:--exclude-file *.gitattributes")
    set(packed_stamp ${PROJECT_BINARY_DIR}/packed_files.txt)
    add_custom_target(towngame_packed_files
        COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DOUT=${packed_stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/packed_files_stamp.cmake
        BYPRODUCTS ${packed_stamp}
        COMMENT "Checking pics/ and data/ for the page's packed files")
    add_dependencies(towngame towngame_packed_files)
    set_property(TARGET towngame APPEND PROPERTY LINK_DEPENDS ${packed_stamp})
    foreach(page_file index.html page.js)
        configure_file(${PROJECT_SOURCE_DIR}/web/${page_file} ${PROJECT_BINARY_DIR}/${page_file}
            COPYONLY)
    endforeach()

    # The headless runner under node, on the host's file system:
    # node towngame_node.js --headless ...
    add_executable(towngame_node ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
    target_link_libraries(towngame_node PRIVATE ${TOWNGAME_LAYER_LIBRARIES} towngame_web_process)
    # No data folder of its own: the current one, --data-dir, or an
    # installed game's.
    target_compile_definitions(towngame_node PRIVATE TOWNGAME_DATA_DIR="")
    target_link_options(towngame_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_pre.js")
    set_property(TARGET towngame_node APPEND PROPERTY LINK_DEPENDS
        ${PROJECT_SOURCE_DIR}/web/node_pre.js)

    if(TOWNGAME_TESTS)
        include(${PROJECT_SOURCE_DIR}/cmake/web_tests.cmake)
    endif()

    # The frame benchmark in wasm, for node (from the repository root) and
    # for web_bench.html.
    if(TOWNGAME_BENCH)
        add_executable(towngame_web_frame_bench
            ${PROJECT_SOURCE_DIR}/bench/web_frame_bench.cpp ${PROJECT_SOURCE_DIR}/bench/dense_level.cpp)
        target_link_libraries(towngame_web_frame_bench PRIVATE ${TOWNGAME_LAYER_LIBRARIES}
            towngame_web_process)
        target_link_options(towngame_web_frame_bench PRIVATE -sENVIRONMENT=web,node
            "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/pics@/pics"
            "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
            "SHELL:--exclude-file *.gitattributes"
            "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_pre.js")
        add_dependencies(towngame_web_frame_bench towngame_packed_files)
        set_property(TARGET towngame_web_frame_bench APPEND PROPERTY LINK_DEPENDS ${packed_stamp})
        configure_file(${PROJECT_SOURCE_DIR}/bench/web_bench.html
            ${PROJECT_BINARY_DIR}/web_bench.html COPYONLY)
    endif()
endfunction()
