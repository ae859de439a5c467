# Sourced by the scripts that need an X server: starts a private Xvfb unless DISPLAY already names a
# usable one. `start_private_xserver [WIDTHxHEIGHT]` sets DISPLAY (and XVFB_PID when it started one)
# and fails when no server could be started; given a size, a server with a smaller screen is not
# used. The private screen is large enough for the game's window at 200 percent.
# `stop_private_xserver` stops what it started.
XVFB_PID=""
PRIVATE_XSERVER_SIZE=1920x1200

# True when the current display's screen is at least WIDTHxHEIGHT.
xserver_holds() {
    local dimensions
    dimensions=$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2; exit }')
    [[ -n "$dimensions" ]] && ((${dimensions%x*} >= ${1%x*} && ${dimensions#*x} >= ${1#*x}))
}

start_private_xserver() {
    local size="${1:-}"
    if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1 && { [[ -z "$size" ]] || xserver_holds "$size"; }; then
        return 0
    fi
    local n
    for n in $(seq 87 130); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 "${size:-$PRIVATE_XSERVER_SIZE}x24" -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
        xdpyinfo >/dev/null 2>&1 && return 0
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    done
    return 1
}

stop_private_xserver() {
    if [[ -n "$XVFB_PID" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}
