# The SDL backend's build: SDL2 for the window, input and message box,
# SDL2_ttf with fontconfig for the canvas font, zlib for PNG's deflate,
# nlohmann-json and pugixml for Tiled maps, and the POSIX services.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3.2 REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# Tiled's XML files are parsed with pugixml (platform/pugixml/).
set(TOWNGAME_PLATFORM_FOLDERS posix pugixml)
set(TOWNGAME_CODEC_FOLDERS zlib)
# Tiled maps: the map reader and the project writer, with nlohmann-json;
# the level tools' runs (--check-level, --map, --export-tiled,
# --import-tiled).
set(TOWNGAME_CONTENT_FOLDERS tiled)
set(TOWNGAME_LEVEL_TOOLS_FOLDERS tiled)
set(TOWNGAME_APP_FOLDERS tools)
# The programs that redraw the pictures, write the manual page and bake the
# glyph atlas from this build's font engine; and the install and package
# rules of a Linux desktop game (cmake/install.cmake, cmake/packaging.cmake).
set(TOWNGAME_TOOLS artgen manpage glyphgen)
set(TOWNGAME_INSTALLS ON)
