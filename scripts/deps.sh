#!/usr/bin/env bash
# Installs the Debian packages towngame needs to build, play and test, when
# they are missing: with apt-get as root, else it prints the exact line and
# goes on. On a system without dpkg it names what is needed by upstream
# names (the "Other systems" recipe of docs/building.md) and goes on too: the build then
# says what it cannot find.
# Usage: scripts/deps.sh play|package|web|windows|test
set -euo pipefail

play_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev zlib1g-dev
    libfontconfig-dev fonts-dejavu-core nlohmann-json3-dev libpugixml-dev)
# The Debian package: CPack needs dpkg-dev and file for its Depends.
package_packages=("${play_packages[@]}" dpkg-dev file)
web_packages=(cmake ninja-build emscripten node-pako esbuild)
# The Windows build: mingw-w64's posix-thread compiler, its zlib, the JSON
# headers, Python for the icon, Wine to run what it builds and NSIS for its
# installer.
windows_packages=(cmake ninja-build python3 g++-mingw-w64-x86-64-posix mingw-w64
    libz-mingw-w64-dev nlohmann-json3-dev wine wine64 nsis)
test_packages=("${package_packages[@]}" libsdl2-image-dev googletest libgtest-dev libbenchmark-dev clang
    libclang-rt-dev clang-format clang-tidy xvfb xauth desktop-file-utils appstream
    lintian xfonts-base "${web_packages[@]}" chromium tiled "${windows_packages[@]}" xdotool
    x11-utils x11-apps openbox mmdebstrap diffoscope-minimal)

case "${1:-}" in
play) wanted=("${play_packages[@]}") ;;
package) wanted=("${package_packages[@]}") ;;
web) wanted=("${web_packages[@]}") ;;
windows) wanted=("${windows_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
*)
    echo "usage: scripts/deps.sh play|package|web|windows|test" >&2
    exit 2
    ;;
esac

if ! command -v dpkg-query >/dev/null; then
    echo "towngame: no dpkg here, so nothing is installed. It needs CMake 3.21 or newer, Ninja," >&2
    echo "  a C++20 compiler, pkg-config, SDL2, SDL2_ttf, zlib, fontconfig, nlohmann-json, pugixml and a sans font" >&2
    echo "  (DejaVu Sans); the tests also SDL2_image, GoogleTest, Google Benchmark, clang and Tiled; the browser" >&2
    echo "  build emscripten 3.1 with node, pako and esbuild, and its tests Chromium and Python 3. Then:" >&2
    echo "  cmake --preset default && cmake --build --preset default   (see docs/building.md)" >&2
    exit 0
fi

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "towngame needs these Debian packages, which only root can install:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    echo "Going on without them." >&2
fi
