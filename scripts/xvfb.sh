# Sourced by the scripts that need a display: without one, starts a private
# Xvfb on the first free display number from :90, exports DISPLAY and stops
# the server when the script exits. Leaves DISPLAY unset when Xvfb is absent.
start_private_xvfb() {
    xvfb_pid=""
    trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
    if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null; then
        return 0
    fi
    local n
    for n in $(seq 90 120); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
            xvfb_pid=$!
            export DISPLAY=":$n"
            # A private display has no session bus. Named none, libdbus
            # (which SDL's video asks) would fork to start one, and a child
            # forked from a test with threads can hang before it runs
            # anything, holding the test; a bus that is not there fails at
            # once.
            export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/towngame-no-session-bus}
            for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
            return 0
        fi
    done
}
