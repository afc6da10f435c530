# The Debian package: `cpack -G DEB` in the build folder writes
# towngame_<version>_<arch>.deb with the installed files under /usr and its
# Depends worked out by dpkg-shlibdeps from the libraries the binary links.
# Configure it with the `release` preset, which puts the binary in
# /usr/games as Debian's policy for games asks (its ../share/towngame is
# still the data folder); from any other build cpack -G DEB stops with a
# message saying so.
# scripts/package-deb runs cpack with the commit's time and a fixed umask,
# so that every build of a commit gives the same bytes.
set(CPACK_PACKAGE_NAME towngame)
set(CPACK_PACKAGE_VENDOR "The towngame developers")
set(CPACK_PACKAGE_CONTACT "The towngame developers <towngame@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down action game in a small town")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/towngame/towngame")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The canvas text is drawn in the sans font that fontconfig finds; the
# libraries come from dpkg-shlibdeps and are added to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The extended description (the synopsis goes before it), in short lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Walk a town of stones and walls in eight directions, speed up, jump onto the
low stones, punch stones to rubble and enemies back, and keep away from the
one enemy that chases you. Arrow keys walk, A jumps, S punches; a game
controller works too.")

if(NOT CMAKE_INSTALL_BINDIR STREQUAL "games")
    set(CPACK_TOWNGAME_BINDIR ${CMAKE_INSTALL_BINDIR})
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_needs_games.cmake)
endif()

include(CPack)
