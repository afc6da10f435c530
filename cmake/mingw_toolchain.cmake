# The Windows build's toolchain: mingw-w64's GCC for 64-bit Windows with the
# posix thread model (the win32 model of GCC 12 has no std::thread or
# std::mutex), its resource compiler for the icon and version information,
# and Wine to run what is built (tests, the art generator at build time).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOWNGAME_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${TOWNGAME_MINGW_PREFIX}-g++-posix)
set(CMAKE_C_COMPILER ${TOWNGAME_MINGW_PREFIX}-gcc-posix)
set(CMAKE_RC_COMPILER ${TOWNGAME_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TOWNGAME_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# libstdc++, libgcc and winpthread go into the exe: it needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run CACHE FILEPATH
    "runs a Windows program under Wine")
