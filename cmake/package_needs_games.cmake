# Read by cpack in a build whose binary is not installed into games/: the
# Debian package would put it in /usr/bin under section games, which lintian
# calls an error, so cpack -G DEB stops and says which preset makes it.
if(CPACK_GENERATOR STREQUAL "DEB")
    message(FATAL_ERROR "towngame: the Debian package needs the binary in /usr/games, but this "
        "build installs it into ${CPACK_TOWNGAME_BINDIR}; make the package from a build "
        "configured with `cmake --preset release` (CMAKE_INSTALL_BINDIR=games)")
endif()
