#!/usr/bin/env bash
# The Windows edition's start-up and memory under Wine against the least a Win32 window with a menu
# bar and a 630 x 460 DIB blitted every 100 ms costs (minimal_window_win32), both in the same Wine
# prefix and X server:
#  - first frame: from the start of `wine program.exe` to its first painted frame (each program
#    prints a timestamp at its first paint when ZELVIK_BENCH_FIRST_PAINT is set; for the game that is
#    its test build zelvik_probe.exe, the shipped program reads no such variable), median of the runs;
#  - peak memory: maximum resident set size of the process from /usr/bin/time -v, median, measured
#    after 3 s on the title screen.
# Wine's own server is started before the runs, so neither program pays for it.
# Targets: first frame <= 1.5x and peak memory <= 1.5x the minimal program's.
# Usage: compare_startup_windows.sh <Windows build folder> [runs]   (exit 1 when a target is missed)
set -uo pipefail

build="$(realpath "${1:-build-windows}")"
runs="${2:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
zelvik="$build/tests/shell/win32/zelvik_probe.exe"
minimal="$build/bench/minimal_window_win32/minimal_window_win32.exe"
for f in "$zelvik" "$minimal" /usr/bin/time; do
    [[ -f "$f" ]] || { echo "missing $f"; exit 2; }
done

source "$root/scripts/private-xserver.sh"
source "$root/bench/ratios.sh"
source "$root/scripts/wine-prefix.sh"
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
rm -f "$work/game/Data/question/option.dds"
cp "$zelvik" "$minimal" "$work/game/"
export ZELVIK_BENCH_FIRST_PAINT=1

# Every process below a pid.
descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        echo "$child"
        descendants "$child"
    done
}

# One run of a program: prints "first_ms peak_kb".
measure() {
    local program="$1" log="$work/run.log"
    cd "$work/game" || return 1
    local start
    start=$(date +%s%3N)
    /usr/bin/time -v wine "$program" 2>"$log" &
    local timer=$!
    local painted
    painted=$(first_paint_in "$log")
    sleep 3
    local pid
    for pid in $(descendants "$timer"); do
        kill -TERM "$pid" 2>/dev/null
    done
    wait "$timer" 2>/dev/null
    local peak
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$log")
    echo "$((${painted%$'\r'} - start)) $peak"
}

# The two programs take turns, so a change in the machine's load strikes both alike.
: >"$work/minimal.txt"
: >"$work/zelvik.txt"
for _ in $(seq "$runs"); do
    measure "$(basename "$minimal")" >>"$work/minimal.txt"
    measure "$(basename "$zelvik")" >>"$work/zelvik.txt"
done
declare -A first peak
for name in minimal zelvik; do
    first[$name]=$(awk '{ print $1 }' "$work/$name.txt" | median)
    peak[$name]=$(awk '{ print $2 }' "$work/$name.txt" | median)
    echo "$name runs (first_ms peak_kb):"
    sed 's/^/  /' "$work/$name.txt"
done

echo "medians of $runs runs under Wine:"
report "first frame" ms "${first[minimal]}" "${first[zelvik]}" 1.5
report "peak memory" kB "${peak[minimal]}" "${peak[zelvik]}" 1.5
exit $missed
