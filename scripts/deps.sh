#!/usr/bin/env bash
# Installs the Debian packages towngame needs to build, play and test, when
# they are missing: with apt-get as root, else by printing the exact line.
# Usage: scripts/deps.sh play|test
set -euo pipefail

play_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
    libfontconfig-dev fonts-dejavu-core)
test_packages=("${play_packages[@]}" googletest libgtest-dev libbenchmark-dev clang
    libclang-rt-dev clang-format clang-tidy xvfb xauth)

case "${1:-}" in
play) wanted=("${play_packages[@]}") ;;
test) wanted=("${test_packages[@]}") ;;
*)
    echo "usage: scripts/deps.sh play|test" >&2
    exit 2
    ;;
esac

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
    echo "towngame needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
