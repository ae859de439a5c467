#!/usr/bin/env bash
# What a screen reader costs the Windows edition at rest, under Wine: the game's CPU time (user +
# system) over 10 s on a question screen, in two set-ups that take turns in one X server and one
# Wine prefix:
#  - off:      no client has asked for the view's object (no screen reader running);
#  - listener: a client in another process listens to every WinEvent of every process, as a screen
#              reader does, and has read the question screen's whole tree once.
# Wine's own server is counted apart (it carries the events between the processes).
# The question screen is reached by Enter, sent by the client program without asking for the tree.
# Target: listener at most 1.2x off (medians).
# Usage: a11y_idle_windows.sh <Windows build folder> [runs]   (exit 1 when the target is missed, 2
# when it cannot run)
set -uo pipefail

build="$(realpath "${1:-build-windows}")"
runs="${2:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
zelvik="$build/shell/win32/zelvik.exe"
client="$build/tests/shell/win32/screen_reader_client.exe"
for f in "$zelvik" "$client"; do
    [[ -f "$f" ]] || { echo "missing $f"; exit 2; }
done
for tool in wine wineserver Xvfb xdotool xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 2; }
done

source "$root/scripts/private-xserver.sh"
source "$root/scripts/wine-prefix.sh"
source "$root/bench/ratios.sh"
work="$(mktemp -d)"
cleanup() {
    stop_wine_prefix
    stop_private_xserver
    rm -rf "$work"
}
trap cleanup EXIT
start_private_xserver || { echo "could not start Xvfb"; exit 2; }
start_wine_prefix || { echo "could not make a Wine prefix"; exit 2; }
wineserver -p 60
mkdir -p "$work/game"
cp -r "$root/Data" "$work/game/"
printf ' 3\r\n0\r\n0\r\n0\r\nPresented by bench - bench' >"$work/game/Data/question/option.dds"
cp "$zelvik" "$work/game/zelvik.exe"

# Nanoseconds the process's threads have run, summed.
cpu_ns() { awk '{ n += $1 } END { if (NR) printf "%.0f\n", n }' /proc/"$1"/task/*/schedstat 2>/dev/null; }
server_pid() { pgrep -u "$(id -u)" -f "^$(command -v wineserver)|wineserver" -n 2>/dev/null | head -n 1; }

# One run: prints "GAME_MS SERVER_MS" over 10 s on the first question, or fails.
measure() {
    local mode="$1" game_pid="" listener="" status=1 server
    cd "$work/game" || return 1
    wine zelvik.exe >/dev/null 2>&1 &
    game_pid=$!
    # The pointer stays off the game, so nothing is highlighted while the clock runs.
    xdotool mousemove 0 0 2>/dev/null
    if wine "$client" --start >/dev/null 2>&1; then
        sleep 2
        if [[ "$mode" == listener ]]; then
            wine "$client" --listen 16 >"$work/listener.log" 2>&1 &
            listener=$!
            sleep 3
            grep -q '^listening' "$work/listener.log" || { kill "$game_pid"; wait "$game_pid" 2>/dev/null; return 1; }
        fi
        server="$(server_pid)"
        local before after sbefore safter
        before=$(cpu_ns "$game_pid")
        sbefore=$(cpu_ns "$server")
        sleep 10
        after=$(cpu_ns "$game_pid")
        safter=$(cpu_ns "$server")
        [[ -n "$before" && -n "$after" && -n "$sbefore" && -n "$safter" ]] &&
            { echo "$(((after - before) / 1000000)) $(((safter - sbefore) / 1000000))"; status=0; }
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
for mode in off listener; do : >"$work/$mode.txt"; done
for _ in $(seq "$runs"); do
    for mode in off listener; do
        measure "$mode" >>"$work/$mode.txt" || { echo "the $mode run did not reach a question screen"; exit 2; }
    done
done

echo "CPU ms over 10 s on a question screen under Wine, $runs runs each (game, wineserver):"
for mode in off listener; do
    printf '  %-9s %s\n' "$mode" "$(awk '{ printf "%s/%s ", $1, $2 }' "$work/$mode.txt")"
done
off=$(cut -d' ' -f1 "$work/off.txt" | median)
value=$(cut -d' ' -f1 "$work/listener.txt" | median)
server_off=$(cut -d' ' -f2 "$work/off.txt" | median)
server_listener=$(cut -d' ' -f2 "$work/listener.txt" | median)
ratio=$(ratio_of "$off" "$value")
verdict=$(verdict_of "$ratio" 1.2)
[[ "$verdict" == ok ]] || status=1
printf 'listener  median %5s ms  off %5s ms  ratio %s  (target <= 1.2x) %s\n' "$value" "$off" "$ratio" "$verdict"
printf 'wineserver median: off %s ms, listener %s ms\n' "$server_off" "$server_listener"
exit $status
