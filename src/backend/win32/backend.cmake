# The Windows backend's build, chosen when the toolchain targets Windows
# (cmake --preset windows, cmake/mingw_toolchain.cmake): the Win32 window,
# message box and XInput controllers, zlib from mingw-w64 for PNG's deflate,
# the Windows services of src/platform/win32/, and the canvas font and key
# names that need no system library (engine/atlas_font, input/named_keys).
# The static zlib, so that the exe needs no zlib1.dll beside it.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
# nlohmann-json for Tiled maps: the header-only library from the host's
# Debian package. Its own CMake target would put all of /usr/include on the
# cross build's include path, so a folder holding only a link to its
# headers stands in for it.
find_path(TOWNGAME_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(TOWNGAME_NLOHMANN_DIR ${PROJECT_BINARY_DIR}/nlohmann_json_include)
file(MAKE_DIRECTORY ${TOWNGAME_NLOHMANN_DIR})
file(CREATE_LINK ${TOWNGAME_NLOHMANN_JSON_INCLUDE}/nlohmann ${TOWNGAME_NLOHMANN_DIR}/nlohmann
    COPY_ON_ERROR SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TOWNGAME_NLOHMANN_DIR})

set(TOWNGAME_PLATFORM_FOLDERS win32)
set(TOWNGAME_CODEC_FOLDERS zlib)
set(TOWNGAME_ENGINE_FOLDERS atlas_font)
set(TOWNGAME_INPUT_FOLDERS named_keys)
# Tiled maps (the map reader and the project writer, with nlohmann-json)
# and the level tools' runs, as on Linux.
set(TOWNGAME_CONTENT_FOLDERS tiled)
set(TOWNGAME_LEVEL_TOOLS_FOLDERS tiled)
set(TOWNGAME_APP_FOLDERS tools)
# Wide-character Windows calls everywhere, and no min/max macros.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
# GCC's standard optimisation in place of CMake's -O3 for Release: -O3's
# inlining makes the stripped exe a tenth larger (2.50 MB against 2.23 MB)
# for no time a player sees (6,000 headless ticks of 3 frames take 1.45 s
# under Wine either way).
add_compile_options($<$<CONFIG:Release>:-O2>)
# Code and data nothing calls are left out of the exe: the static C++
# library and the JSON templates would otherwise bring them all.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
# No link time in the PE header (nor so in its checksum): one commit's exe
# has the same bytes from every build.
add_link_options(-Wl,--no-insert-timestamp)
