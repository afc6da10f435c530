# The browser backend's build, chosen when the toolchain is emscripten
# (cmake --preset web). It sets what every web target is compiled and linked
# with; its CMakeLists.txt makes the page and the node runner.
#
# No SDL at all: a folder of stand-ins for every header of emscripten's
# bundled SDL comes first on the include path, so including one fails to
# compile.

# Debug information would make the page's download several times larger.
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
# emscripten's JavaScript optimizer needs Debian's acorn from there.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# Built for size: -Oz with link-time optimisation, WebAssembly's own
# exceptions (without them every throw aborts; emscripten's JavaScript
# exceptions cost a third more code) and emscripten's small allocator make
# the wasm half the size of -O3's; in Chromium a frame takes a tenth to a
# quarter longer (docs/performance.md).
# Bulk memory makes each pixel run copy one memory.copy; SIMD makes the
# canvas's pixel conversion five times faster. The page's memory grows as
# pictures are loaded.
add_compile_options(-Oz -flto -fwasm-exceptions -mbulk-memory -msimd128)
add_link_options(-Oz -flto -fwasm-exceptions -mbulk-memory -msimd128 -sALLOW_MEMORY_GROWTH=1
    -sMALLOC=emmalloc -sSUPPORT_LONGJMP=0 -sTEXTDECODER=2 -sDYNAMIC_EXECUTION=0)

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

# The POSIX services as emscripten's libc gives them. Deflate comes from the
# JavaScript around the program (src/backend/web/codec/): pako in the page,
# node's zlib under node. The canvas font from the glyph atlas and key names
# without SDL are the layers' own (engine/atlas_font, input/named_keys).
set(TOWNGAME_PLATFORM_FOLDERS posix)
set(TOWNGAME_ENGINE_FOLDERS atlas_font)
set(TOWNGAME_INPUT_FOLDERS named_keys)
# No Tiled maps and no level tools: the page reads level files only and
# plays them, and its own content/, level_tools/ and app/ say so, which
# keeps nlohmann-json and the map code out of the download; the checker is
# in it, for the findings of a level the page is given (docs/performance.md).
# src/platform/emscripten/ holds start-up objects that nothing refers to,
# linked into every program whole.
file(GLOB TOWNGAME_WEB_START_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/platform/emscripten/*.cpp)
set(TOWNGAME_PROGRAM_LIBRARIES towngame_web_start)
