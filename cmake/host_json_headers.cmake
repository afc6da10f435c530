# nlohmann-json for a cross build (the browser's, Windows's): the
# header-only library from the host's Debian package. Its own CMake target
# would put all of /usr/include on the target's include path, so a folder
# holding only a link to its headers stands in for it.
find_path(TOWNGAME_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(TOWNGAME_NLOHMANN_DIR ${PROJECT_BINARY_DIR}/nlohmann_json_include)
file(MAKE_DIRECTORY ${TOWNGAME_NLOHMANN_DIR})
file(CREATE_LINK ${TOWNGAME_NLOHMANN_JSON_INCLUDE}/nlohmann ${TOWNGAME_NLOHMANN_DIR}/nlohmann
    COPY_ON_ERROR SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TOWNGAME_NLOHMANN_DIR})
