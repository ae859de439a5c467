#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each for the given number of seconds (default 60), seeded from our test fixtures and data.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVIK_BUILD_FUZZ=ON \
    -DZELVIK_BUILD_SHELL=OFF -DZELVIK_BUILD_BENCH=OFF -DZELVIK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

# fontconfig's one-time configuration is not ours to free.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp"

targets=("$@")
if ((${#targets[@]} == 0)); then
    mapfile -t targets < <(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi

seed_corpus() {
    local name="$1" dir="$2"
    mkdir -p "$dir"
    case "$name" in
    fuzz_question | fuzz_layout | fuzz_wraptext)
        find "$root/Data/question" "$root/tests" -name '*.txt' -size -64k 2>/dev/null | head -200 |
            while read -r f; do cp -n "$f" "$dir/" 2>/dev/null || true; done ;;
    fuzz_options) printf '7\r\n0\r\n1\r\n0\r\nPresented by x - y' >"$dir/seed1" ;;
    fuzz_bmp)
        find "$root/res" "$root/tests" -name '*.bmp' -size -64k 2>/dev/null |
            while read -r f; do cp -n "$f" "$dir/" 2>/dev/null || true; done ;;
    fuzz_rle_bmp) # the streams of the fixtures, after the two bytes that give their size
        { printf '\x85\x03'; tail -c +75 "$root/tests/canvas/fixtures/rle4.bmp"; } >"$dir/rle4"
        { printf '\x27\x17'; tail -c +1079 "$root/tests/canvas/fixtures/rle8.bmp"; } >"$dir/rle8"
        { printf '\x4f\x3f'; tail -c +63 "$root/tests/canvas/fixtures/rle8-runs-past-the-edge.bmp"; } >"$dir/runs" ;;
    esac
}

for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    seed_corpus "$t" "$corpus"
    log="$build/$t.log"
    echo "== $t for ${seconds}s"
    # Each input has a budget: a picture or a question file of 64 KB must decode in well under a
    # second and a few hundred megabytes (the sanitizers' own share included), or it is a finding.
    "$build/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
        -malloc_limit_mb=320 \
        -artifact_prefix="$build/$t-" "$corpus" >"$log" 2>&1 || {
        tail -40 "$log"
        exit 1
    }
    grep -E '^(#[0-9]+\s+DONE|Done [0-9]+ runs)' "$log" | tail -2
done
