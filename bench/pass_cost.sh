#!/usr/bin/env bash
# The heaviest question pass beside its floor (a fresh canvas cleared and the picture copied onto
# it) at 100, 150 and 200 percent, as two ratios:
#  - time: the least CPU time per iteration over the repetitions, the run least disturbed by others;
#  - instructions: one iteration of each under callgrind, which counts the same whatever else the
#    machine does (each benchmark's iteration is a function of its own, HeaviestPassOnce and
#    ClearAndCopyOnce, so the setup around it is not counted). They show where the pass's own work
#    goes, but not what the floor costs: filling and copying whole canvases is bound by memory, and
#    an optimised build does it in few, wide instructions.
# Target: the pass takes at most 3 times the time of its floor at each scale.
# Usage: pass_cost.sh <build folder> [repetitions]   (exit 1 when a target is missed)
set -uo pipefail

build="$(realpath "${1:-build}")"
repetitions="${2:-20}"
bench="$build/bench/quiz_bench"
for f in "$bench" "$(command -v valgrind)"; do
    [[ -x "$f" ]] || { echo "missing ${f:-valgrind}"; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Instructions of one iteration of benchmark $1, counted inside function $2.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --collect-atstart=no \
        --toggle-collect="*$2*" "$bench" --benchmark_filter="^$1\$" --benchmark_min_time=0 \
        >"$work/run.log" 2>&1 || return 1
    grep -q "^$1 .* 1\$" "$work/run.log" || { echo "$1 did not run one iteration" >&2; return 1; }
    awk '/^summary:/ { print $2 }' "$work/callgrind.out"
}

# The least CPU time per iteration, in microseconds, of every benchmark matching $1.
"$bench" --benchmark_filter='BM_(PictureCopyAndClear|HeaviestQuestionPass)/' \
    --benchmark_repetitions="$repetitions" --benchmark_min_time=0.05 2>/dev/null |
    awk '/^BM_/ && !/_(mean|median|stddev|cv) / {
            v = $4; if ($5 == "ns") v /= 1000; else if ($5 == "ms") v *= 1000
            if (!($1 in m) || v < m[$1]) m[$1] = v
         }
         END { for (k in m) print k, m[k] }' >"$work/times.txt"
time_of() { awk -v k="$1" '$1 == k { print $2 }' "$work/times.txt"; }

status=0
printf '%-6s %12s %12s %6s   %10s %10s %6s\n' scale "floor Ir" "pass Ir" ratio "floor us" "pass us" ratio
for tenths in 10 15 20; do
    floor_ir=$(instructions "BM_PictureCopyAndClear/$tenths" ClearAndCopyOnce) || { echo "callgrind failed"; exit 2; }
    pass_ir=$(instructions "BM_HeaviestQuestionPass/$tenths" HeaviestPassOnce) || { echo "callgrind failed"; exit 2; }
    floor_us=$(time_of "BM_PictureCopyAndClear/$tenths")
    pass_us=$(time_of "BM_HeaviestQuestionPass/$tenths")
    ir_ratio=$(awk -v a="$floor_ir" -v b="$pass_ir" 'BEGIN { printf "%.2f", b / a }')
    us_ratio=$(awk -v a="$floor_us" -v b="$pass_us" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')
    printf '%-6s %12s %12s %6s   %10.1f %10.1f %6s\n' "$((tenths / 10)).$((tenths % 10))" "$floor_ir" "$pass_ir" \
        "$ir_ratio" "$floor_us" "$pass_us" "$us_ratio"
    awk -v r="$us_ratio" 'BEGIN { exit !(r > 0 && r <= 3) }' || status=1
done
((status == 0)) && echo "target met: the pass takes at most 3 times its floor's time" || echo "target MISSED"
exit $status
