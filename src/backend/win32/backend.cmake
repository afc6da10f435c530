# The Windows backend's build, chosen when the toolchain targets Windows
# (cmake --preset windows, cmake/mingw_toolchain.cmake): the Win32 window,
# message box and XInput controllers, zlib from mingw-w64 for PNG's deflate,
# the Windows services of src/platform/win32/, and the canvas font and key
# names that need no system library (engine/atlas_font, input/named_keys).
# The static zlib, so that the exe needs no zlib1.dll beside it.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
# nlohmann-json for Tiled maps, from the host's Debian package.
include(${PROJECT_SOURCE_DIR}/cmake/host_json_headers.cmake)

set(TOWNGAME_PLATFORM_FOLDERS win32)
set(TOWNGAME_CODEC_FOLDERS zlib)
set(TOWNGAME_ENGINE_FOLDERS atlas_font)
set(TOWNGAME_INPUT_FOLDERS named_keys)
# Wide-character Windows calls everywhere, and no min/max macros.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
# Code and data nothing calls are left out of the exe: the static C++
# library and the JSON templates would otherwise bring them all.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
