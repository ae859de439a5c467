#!/usr/bin/env bash
# Start-up, memory and idle cost of the game's window against the least a Qt 6 window with a menu
# bar and a 100 ms repainted image costs (minimal_window), both under the same X server:
#  - first frame: from the start of the process to its first painted frame (each program prints a
#    timestamp at its first paint when ZELVIK_BENCH_FIRST_PAINT is set), median of the runs;
#  - peak memory: maximum resident set size from /usr/bin/time -v, median;
#  - CPU: user + system time used over the 10 s after the first frame, on the title screen, median.
# Targets: first frame <= 1.5x, peak memory <= 1.5x, CPU <= 2x the minimal program's.
# Usage: compare_startup.sh <build folder> [runs]   (exit 1 when a target is missed)
set -uo pipefail

build="$(realpath "${1:-build}")"
runs="${2:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
zelvik="$build/shell/qt/zelvik"
minimal="$build/bench/minimal_window/minimal_window"
for f in "$zelvik" "$minimal" /usr/bin/time; do
    [[ -x "$f" ]] || { echo "missing $f"; exit 2; }
done

source "$root/scripts/private-xserver.sh"
source "$root/bench/ratios.sh"
work="$(mktemp -d)"
cleanup() {
    stop_private_xserver
    rm -rf "$work"
}
trap cleanup EXIT
start_private_xserver || { echo "could not start Xvfb"; exit 2; }
export QT_QPA_PLATFORM=xcb
export ZELVIK_BENCH_FIRST_PAINT=1
mkdir -p "$work/game" "$work/tmp"
cp -r "$root/Data" "$work/game/"
export TMPDIR="$work/tmp"
# The game opens nothing during the measurement; keep any opener harmless all the same.
export ZELVIK_OPENER=/bin/true
tick=$(getconf CLK_TCK)
# On a machine shared with compilers, both programs run ahead of them when we may ask for it, so
# the figures show the programs and not the machine's load.
boost=()
if [[ $(id -u) -eq 0 ]]; then
    boost=(nice -n -10)
fi

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }

# One run of a program: prints "first_ms peak_kb cpu_ms".
measure() {
    local program="$1" log="$work/run.log"
    cd "$work/game" || return 1
    local start
    start=$(date +%s%3N)
    "${boost[@]}" /usr/bin/time -v "$program" 2>"$log" &
    local timer=$!
    local pid=""
    for _ in $(seq 100); do
        pid=$(pgrep -P "$timer" | head -n 1)
        [[ -n "$pid" ]] && break
        sleep 0.01
    done
    local painted
    painted=$(first_paint_in "$log")
    local before after
    before=$(cpu_ticks "$pid")
    sleep 10
    after=$(cpu_ticks "$pid")
    kill -TERM "$pid" 2>/dev/null
    wait "$timer" 2>/dev/null
    local peak
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$log")
    echo "$((painted - start)) $peak $(((after - before) * 1000 / tick))"
}

# The two programs take turns, so a change in the machine's load strikes both alike.
: >"$work/minimal.txt"
: >"$work/zelvik.txt"
for _ in $(seq "$runs"); do
    measure "$minimal" >>"$work/minimal.txt"
    measure "$zelvik" >>"$work/zelvik.txt"
done
declare -A first peak cpu
for name in minimal zelvik; do
    first[$name]=$(awk '{ print $1 }' "$work/$name.txt" | median)
    peak[$name]=$(awk '{ print $2 }' "$work/$name.txt" | median)
    cpu[$name]=$(awk '{ print $3 }' "$work/$name.txt" | median)
    echo "$name runs (first_ms peak_kb cpu_ms_over_10s):"
    sed 's/^/  /' "$work/$name.txt"
done

echo "medians of $runs runs:"
report "first frame" ms "${first[minimal]}" "${first[zelvik]}" 1.5
report "peak memory" kB "${peak[minimal]}" "${peak[zelvik]}" 1.5
report "CPU 10 s" ms "${cpu[minimal]}" "${cpu[zelvik]}" 2
exit $missed
