# The browser build's toolchain, read before project() when TOWNGAME_WEB is
# on (the web preset) and no toolchain file is given: emscripten's own
# Emscripten.cmake, found beside the emcc on PATH (Debian's
# /usr/share/emscripten or an emsdk's upstream/emscripten), or under
# $EMSCRIPTEN.
if(CMAKE_TOOLCHAIN_FILE)
    return()
endif()
set(candidates "")
if(DEFINED ENV{EMSCRIPTEN})
    list(APPEND candidates $ENV{EMSCRIPTEN})
endif()
find_program(TOWNGAME_EMCC emcc)
if(TOWNGAME_EMCC)
    file(REAL_PATH ${TOWNGAME_EMCC} emcc_path)
    get_filename_component(emcc_dir ${emcc_path} DIRECTORY)
    list(APPEND candidates ${emcc_dir})
endif()
foreach(dir IN LISTS candidates)
    if(EXISTS ${dir}/cmake/Modules/Platform/Emscripten.cmake)
        set(CMAKE_TOOLCHAIN_FILE ${dir}/cmake/Modules/Platform/Emscripten.cmake CACHE FILEPATH
            "emscripten's toolchain file")
        return()
    endif()
endforeach()
message(FATAL_ERROR "The browser build needs emscripten: no Emscripten.cmake beside emcc "
    "(${TOWNGAME_EMCC}) or under $EMSCRIPTEN. Install emscripten (Debian package emscripten) "
    "or give -DCMAKE_TOOLCHAIN_FILE=.../Emscripten.cmake")
