#!/usr/bin/env bash
# What accessibility costs the game at rest: its CPU time (user + system) over 10 s on a question
# screen, in three set-ups that take turns, all in one X server and one D-Bus session that runs the
# accessibility bus:
#  - off:      the bus is there, but the game is not asked to use it (no screen reader running);
#  - bridge:   QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so Qt's AT-SPI bridge is on and the view's
#              accessible tree is built;
#  - listener: the bridge on and a client registered for every object, focus and window event, as
#              a screen reader is, which has read the whole tree of the question screen once.
# The question screen is reached by a click on Start (xdotool) and found on a screenshot.
# Target: bridge and listener at most 1.2x off (medians).
# Usage: a11y_idle.sh <build folder> [runs]   (exit 1 when the target is missed, 2 when it cannot run)
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"

if [[ "${1:-}" == --in-session ]]; then
    shift
    display="$1" zelvik="$2" runs="$3" work="$4"
    pixels="$root/tests/e2e/pixels.py"
    source "$root/scripts/accessibility-bus.sh"
    trap stop_accessibility_bus EXIT
    start_accessibility_bus "$work/run" || { echo "the accessibility bus did not start"; exit 2; }
    boost=()
    [[ $(id -u) -eq 0 ]] && boost=(nice -n -10)
    # Nanoseconds the process's threads have run, summed.
    cpu_ns() { awk '{ n += $1 } END { if (NR) printf "%.0f\n", n }' /proc/"$1"/task/*/schedstat 2>/dev/null; }

    # One run: prints the CPU milliseconds over 10 s on the first question, or fails.
    measure() {
        local mode="$1" listener="" game_pid="" status=1
        local env=(DISPLAY="$display" QT_QPA_PLATFORM=xcb)
        [[ "$mode" != off ]] && env+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
        if [[ "$mode" == listener ]]; then
            DISPLAY="$display" /usr/bin/python3 -c '
import pyatspi
for kind in ("object:", "focus:", "window:"):
    pyatspi.Registry.registerEventListener(lambda event: None, kind)
pyatspi.Registry.start()' >/dev/null 2>&1 &
            listener=$!
            sleep 1
        fi
        cd "$work/game" || return 1
        env "${env[@]}" "${boost[@]}" "$zelvik" >/dev/null 2>&1 &
        game_pid=$!
        local wid dy="" panel=""
        wid="$(DISPLAY="$display" timeout 30 xdotool search --sync --onlyvisible --name 'カナリエ' | head -n 1)"
        for _ in $(seq 50); do
            [[ -n "$wid" ]] || break
            DISPLAY="$display" import -window "$wid" "$work/shot.png" 2>/dev/null
            dy="$(python3 "$pixels" "$work/shot.png" menu)" && break
            sleep 0.2
        done
        if [[ -n "$dy" ]]; then
            DISPLAY="$display" xdotool mousemove --window "$wid" 525 $((380 + dy)) click 1
            for _ in $(seq 50); do
                sleep 0.2
                DISPLAY="$display" import -window "$wid" "$work/shot.png" 2>/dev/null
                panel="$(python3 "$pixels" "$work/shot.png" panel "$dy")" && break
            done
        fi
        if [[ -n "$panel" ]]; then
            # Away from the choices, so nothing is highlighted while the clock runs.
            DISPLAY="$display" xdotool mousemove --window "$wid" 5 5
            [[ "$mode" == listener ]] && DISPLAY="$display" /usr/bin/python3 -c '
import pyatspi
def walk(acc):
    acc.name, acc.getRoleName(), acc.getState()
    for i in range(acc.childCount):
        walk(acc.getChildAtIndex(i))
desktop = pyatspi.Registry.getDesktop(0)
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and app.name == "zelvik":
        walk(app)'
            sleep 1
            local before after
            before=$(cpu_ns "$game_pid")
            sleep 10
            after=$(cpu_ns "$game_pid")
            [[ -n "$before" && -n "$after" ]] && { echo $(((after - before) / 1000000)); status=0; }
        fi
        kill "$game_pid" 2>/dev/null
        wait "$game_pid" 2>/dev/null
        if [[ -n "$listener" ]]; then
            kill "$listener" 2>/dev/null
            wait "$listener" 2>/dev/null
        fi
        return $status
    }

    status=0
    for mode in off bridge listener; do : >"$work/$mode.txt"; done
    for _ in $(seq "$runs"); do
        for mode in off bridge listener; do
            measure "$mode" >>"$work/$mode.txt" || { echo "the $mode run did not reach a question screen"; status=2; }
        done
    done
    exit $status
fi

build="$(realpath "${1:-build}")"
runs="${2:-5}"
# The test build, whose opener can be made harmless.
zelvik="$build/tests/shell/qt/probe/zelvik"
for f in "$zelvik" /usr/libexec/at-spi-bus-launcher; do
    [[ -x "$f" ]] || { echo "missing $f"; exit 2; }
done
for tool in Xvfb xdotool import dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 2; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing pyatspi (python3-pyatspi)"; exit 2; }

source "$root/scripts/private-xserver.sh"
source "$root/bench/ratios.sh"
work="$(mktemp -d)"
cleanup() {
    stop_private_xserver
    rm -rf "$work"
}
trap cleanup EXIT
start_private_xserver || { echo "could not start Xvfb"; exit 2; }
mkdir -p "$work/game" "$work/tmp"
cp -r "$root/Data" "$work/game/"
rm -f "$work/game/Data/question/option.dds"
export TMPDIR="$work/tmp"
# The single-instance lock and socket live in the session's runtime folder: one of this run's own.
chmod 700 "$work/tmp"
export XDG_RUNTIME_DIR="$work/tmp"
export ZELVIK_OPENER=/bin/true

env -u DISPLAY dbus-run-session -- bash "$0" --in-session "$DISPLAY" "$zelvik" "$runs" "$work" 2>/dev/null
status=$?
((status == 0)) || exit $status

off=$(median <"$work/off.txt")
echo "CPU ms over 10 s on a question screen, $runs runs each:"
for mode in off bridge listener; do
    printf '  %-9s %s\n' "$mode" "$(tr '\n' ' ' <"$work/$mode.txt")"
done
for mode in bridge listener; do
    value=$(median <"$work/$mode.txt")
    ratio=$(ratio_of "$off" "$value")
    verdict=$(verdict_of "$ratio" 1.2)
    [[ "$verdict" == ok ]] || status=1
    printf '%-9s median %5s ms  off %5s ms  ratio %s  (target <= 1.2x) %s\n' "$mode" "$value" "$off" "$ratio" \
        "$verdict"
done
exit $status
