#!/usr/bin/env bash
# One running copy per executable name, with real processes under Wine:
#  - a second `wine zelvik.exe` ends within seconds with status 0 and leaves one window, having
#    found the first copy's window;
#  - with the first copy's About box open, the second copy brings that box forward;
#  - a copy renamed Other.exe runs beside the first;
#  - after the first copy has ended, a new start runs normally.
# Usage: single_instance.sh <zelvik.exe> <repository root>
set -uo pipefail
exe="$(realpath "$1")"
root="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-session.sh"

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    end_wine_session
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL (LANG=${LANG:-}): $*"
    failures=$((failures + 1))
}
begin_wine_session

mkdir -p "$work/game"
cp -r "$root/Data" "$work/game/"
rm -f "$work/game/Data/question/option.dds" "$work/game/Data/temp.txt" "$work/game/Data/temp.html"
cp "$exe" "$work/game/zelvik.exe"
cp "$exe" "$work/game/Other.exe"
export ZELVIK_TEST_LOG="$work/activation.log"
cd "$work/game" || exit 1

start() { # start PROGRAM: the pid lands in $started
    wine "$1" >>"$work/wine.log" 2>&1 &
    started=$!
    pids+=("$started")
}
alive() { kill -0 "$1" 2>/dev/null; }
# Waits for a pid to end, at most $2 tenths of a second; its exit status lands in $code.
wait_exit() {
    code=timeout
    for _ in $(seq "$2"); do
        if ! alive "$1"; then
            wait "$1"
            code=$?
            return 0
        fi
        sleep 0.1
    done
}
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# 1. A second start ends at once and leaves the first copy's one window.
start zelvik.exe
first=$started
window_named '^カナリエ$' 30 >/dev/null || fail "the first copy's window did not appear"
sleep 1
start zelvik.exe
wait_exit "$started" 100
[[ "$code" == 0 ]] || fail "second start: exit '$code', expected 0 within 10 s"
grep -q '^activate minimised=0 popup=frame$' "$ZELVIK_TEST_LOG" 2>/dev/null ||
    fail "the second copy did not find the first copy's window: $(cat "$ZELVIK_TEST_LOG" 2>/dev/null)"
alive "$first" || fail "the first copy ended after the second start"
[[ "$(windows_named '^カナリエ$')" == 1 ]] || fail "expected one game window, found $(windows_named '^カナリエ$')"

# 2. With the About box open, the second copy brings the box forward.
: >"$ZELVIK_TEST_LOG"
wid="$(window_named '^カナリエ$' 5)"
# Help, then its one item. A busy machine may take longer to open the menu than the keys take to
# arrive, so a try that opened nothing is taken back with Escape and made again, slower.
about=""
for pause in 0.5 1 2; do
    xdotool mousemove --window "$wid" 100 300 click 1
    sleep 0.3
    xdotool key alt+h 2>/dev/null
    sleep "$pause"
    xdotool key Return 2>/dev/null
    about="$(window_named 'バージョン情報' 5)" && break
    xdotool key Escape 2>/dev/null
    sleep 0.3
done
[[ -n "$about" ]] || fail "the About box did not open"
start zelvik.exe
wait_exit "$started" 100
[[ "$code" == 0 ]] || fail "second start over the About box: exit '$code'"
grep -q '^activate minimised=0 popup=dialog$' "$ZELVIK_TEST_LOG" 2>/dev/null ||
    fail "the About box was not brought forward: $(cat "$ZELVIK_TEST_LOG" 2>/dev/null)"
xdotool key Escape 2>/dev/null
sleep 0.5

# 3. A copy under another name runs beside the first.
start Other.exe
other=$started
sleep 1
for _ in $(seq 100); do
    [[ "$(windows_named '^カナリエ$')" == 2 ]] && break
    sleep 0.1
done
[[ "$(windows_named '^カナリエ$')" == 2 ]] || fail "Other.exe did not open a window beside the first copy"
alive "$other" || fail "Other.exe ended"
alive "$first" || fail "the first copy ended when Other.exe started"
kill "$other" 2>/dev/null
wait "$other" 2>/dev/null

# 4. After the first copy has ended, a new start runs normally.
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
for _ in $(seq 100); do
    [[ "$(windows_named '^カナリエ$')" == 0 ]] && break
    sleep 0.1
done
start zelvik.exe
again=$started
window_named '^カナリエ$' 30 >/dev/null || fail "a start after the first copy ended opened no window"
alive "$again" || fail "a start after the first copy ended did not keep running"

if ((failures > 0)); then
    echo "--- Wine's output:"
    cat "$work/wine.log"
    exit 1
fi
echo "single instance (LANG=${LANG:-}): all checks passed"
