# Sourced by the checks that compare with the native game: brings
# build/towngame up to date, configuring build/ with the default preset when
# there is none yet. The build's output shows, where Ninja writes a failed
# step's errors.
build_native_game() {
    local root=$1 jobs=$2
    [ -f "$root/build/build.ninja" ] || (cd "$root" && cmake --preset default >/dev/null)
    cmake --build "$root/build" -j "$jobs" --target towngame
}
