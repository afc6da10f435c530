# GoogleTest for a cross build (the browser's, the Windows one), whose test
# programs cannot link the host's: built from Debian's sources with the
# build's own compiler. A backend's test_suite.cmake includes it.
if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "The ${TOWNGAME_BACKEND} build's tests are built from Debian's "
        "GoogleTest sources, and /usr/src/googletest has none: install the googletest "
        "package, or configure with -DTOWNGAME_TESTS=OFF")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(TOWNGAME_GTEST_LIBRARIES gtest gtest_main)
