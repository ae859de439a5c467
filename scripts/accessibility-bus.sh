# Sourced inside a D-Bus session of the caller's own (dbus-run-session) by the scripts that talk to
# the game over AT-SPI. `start_accessibility_bus RUNTIME_DIR` starts the accessibility bus (its
# launcher starts at-spi2-registryd when a client first asks) with its socket in RUNTIME_DIR, and
# waits until the session knows its address; `stop_accessibility_bus` stops it. Run the session
# without DISPLAY: the launcher then marks no X server, which other tests may share, with its address.
A11Y_BUS_PID=""

start_accessibility_bus() {
    export XDG_RUNTIME_DIR="$1"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    A11Y_BUS_PID=$!
    local _
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

stop_accessibility_bus() {
    if [[ -n "$A11Y_BUS_PID" ]]; then
        kill "$A11Y_BUS_PID" 2>/dev/null || true
        wait "$A11Y_BUS_PID" 2>/dev/null || true
        A11Y_BUS_PID=""
    fi
}
