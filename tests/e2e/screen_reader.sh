#!/usr/bin/env bash
# The game through a real assistive client: the game runs in an X server with Qt's AT-SPI bridge on,
# inside a D-Bus session of its own with the accessibility bus (at-spi-bus-launcher, which starts
# at-spi2-registryd), and screen_reader.py plays it through pyatspi. The pool is 155 copies of one
# known question file, each heading marked with its file number, so every text on screen is known.
# Usage: screen_reader.sh <zelvik executable> <Data folder of the repository> [--dump FILE]
# Exit 77 (skipped) only when a package it needs is missing, and never when ZELVIK_CI is set.
set -uo pipefail

if [[ "${1:-}" == --in-session ]]; then
    # Inside dbus-run-session: the accessibility bus, the game, the client; all stopped on the way out.
    shift
    display="$1" exe="$2" game="$3" work="$4" dump="$5"
    here="$(cd "$(dirname "$0")" && pwd)"
    source "$here/../../scripts/accessibility-bus.sh"
    game_pid=""
    stop() {
        [[ -n "$game_pid" ]] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
        stop_accessibility_bus
    }
    trap stop EXIT
    start_accessibility_bus "$work/run" || { echo "FAIL: the accessibility bus did not start"; exit 1; }
    (cd "$game" && DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        exec "$exe" >"$work/stderr.log" 2>&1) &
    game_pid=$!
    # No window manager runs here: the game's window gets the keyboard focus as one would give it on
    # start, since the game tells a screen reader of its focus only while it has the keyboard.
    wid="$(DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --name 'カナリエ' | head -n 1)"
    [[ -n "$wid" ]] && DISPLAY="$display" timeout 10 xdotool windowfocus --sync "$wid"
    args=("$work/question.txt")
    [[ -n "$dump" ]] && args+=(--dump "$dump")
    DISPLAY="$display" /usr/bin/python3 "$here/screen_reader.py" "${args[@]}"
    status=$?
    if ((status != 0)); then
        echo "--- game's standard error:"
        grep -v XDG_RUNTIME "$work/stderr.log"
    fi
    exit $status
fi

exe="$(realpath "$1")"
data="$(realpath "$2")"
dump=""
[[ "${3:-}" == --dump ]] && dump="$(realpath -m "$4")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/private-xserver.sh"

missing=()
for tool in Xvfb xdpyinfo xdotool dbus-run-session dbus-send uconv; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=(at-spi-bus-launcher)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(pyatspi)
if ((${#missing[@]} > 0)); then
    if [[ -n "${ZELVIK_CI:-}" ]]; then
        echo "FAIL: missing ${missing[*]} (scripts/install-deps.sh --test installs them)"
        exit 1
    fi
    echo "missing ${missing[*]}: skipped (scripts/install-deps.sh --test installs them)"
    exit 77
fi
[[ -x "$exe" ]] || { echo "no executable: $exe"; exit 1; }

work="$(mktemp -d)"
cleanup() {
    stop_private_xserver
    rm -rf "$work"
}
trap cleanup EXIT
start_private_xserver || { echo "FAIL: could not start Xvfb"; exit 1; }

# The game folder: the repository's pictures, three questions, and a pool of one known file.
game="$work/game"
mkdir -p "$game/Data/question" "$work/tmp"
cp -r "$data/picture" "$game/Data/"
known="$data/question/1.txt"
uconv -f windows-31j -t UTF-8 --callback stop "$known" >"$work/question.txt" \
    || { echo "FAIL: $known is not Shift-JIS"; exit 1; }
# Bytes only: " [n]" after the last line of the heading, which is the line before the first "\".
/usr/bin/python3 - "$known" "$game/Data/question" <<'PY' || { echo "FAIL: could not build the pool"; exit 1; }
import sys
known, folder = sys.argv[1], sys.argv[2]
lines = open(known, "rb").read().split(b"\r\n")
end = lines.index(b"\\")
for n in range(1, 156):
    copy = list(lines)
    copy[end - 1] += b" [%d]" % n
    open(f"{folder}/{n}.txt", "wb").write(b"\r\n".join(copy))
PY
printf '3\r\n0\r\n0\r\n0\r\nPresented by test - test' >"$game/Data/question/option.dds"
export TMPDIR="$work/tmp"
unset ZELVIK_OPENER

# Its own D-Bus session, without the display: services it starts never touch the shared X server.
env -u DISPLAY timeout 120 dbus-run-session -- bash "$0" --in-session "$DISPLAY" "$exe" "$game" "$work" "$dump"
