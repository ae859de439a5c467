#!/usr/bin/env bash
# One running copy per executable name and user, with real processes of the game:
#  - a second start exits at once with code 0 and the first copy is asked to come to the front;
#  - ten copies started at once leave exactly one running;
#  - a copy under another file name runs beside the first;
#  - the lock of a copy killed with SIGKILL does not keep the next start out.
# Usage: single_instance.sh <zelvik executable> <Data folder of the repository>
set -uo pipefail

exe="$(realpath "$1")"
data="$(realpath "$2")"
[[ -x "$exe" ]] || { echo "no executable: $exe"; exit 1; }
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The game folder; the lock file and the socket live in TMPDIR, private to this test.
mkdir -p "$work/game/Data/question" "$work/game/Data/picture" "$work/tmp"
if [[ -d "$data" ]]; then
    cp -r "$data/." "$work/game/Data/"
fi
cp "$exe" "$work/zelvik"
cp "$exe" "$work/zelvik2"
export TMPDIR="$work/tmp"
export ZELVIK_TEST_LOG="$work/activation.log"
cd "$work/game" || exit 1

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Starts a copy in the background; its pid lands in $started.
start() {
    "$@" >>"$work/stderr.log" 2>&1 &
    started=$!
    pids+=("$started")
}

alive() { kill -0 "$1" 2>/dev/null; }

# Waits until the first copy listens (its socket appears), at most 20 s.
wait_listening() {
    local name="$1"
    for _ in $(seq 200); do
        if ls "$TMPDIR" 2>/dev/null | grep -qx "$name-$(id -u)"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits for a pid to end, at most $2 tenths of a second; its exit code lands in $code ("timeout").
wait_exit() {
    local pid="$1" tenths="$2"
    code=timeout
    for _ in $(seq "$tenths"); do
        if ! alive "$pid"; then
            wait "$pid"
            code=$?
            return 0
        fi
        sleep 0.1
    done
}

count_running() {
    local n=0
    for pid in "$@"; do
        alive "$pid" && n=$((n + 1))
    done
    echo "$n"
}

# 1. A second start comes back at once and asks the first to come forward.
start "$work/zelvik"
first=$started
wait_listening zelvik || fail "the first copy never listened"
alive "$first" || fail "the first copy ended"
start "$work/zelvik"
second=$started
wait_exit "$second" 100
[[ "$code" == "0" ]] || fail "second start: exit '$code', expected 0 within 10 s"
for _ in $(seq 50); do
    grep -q '^activate' "$ZELVIK_TEST_LOG" 2>/dev/null && break
    sleep 0.1
done
grep -q '^activate' "$ZELVIK_TEST_LOG" 2>/dev/null || fail "the first copy was not asked to come forward"
alive "$first" || fail "the first copy ended after the second start"

# 2. A copy under another file name runs beside the first.
start "$work/zelvik2"
renamed=$started
wait_listening zelvik2 || fail "the renamed copy never listened"
sleep 1
alive "$renamed" || fail "the renamed copy did not keep running beside the first"
alive "$first" || fail "the first copy ended when the renamed copy started"
kill -9 "$renamed" 2>/dev/null
wait "$renamed" 2>/dev/null

# 3. The first copy is killed outright: its lock file stays behind, and does not block.
kill -9 "$first"
wait "$first" 2>/dev/null
ls "$TMPDIR" | grep -q '^zelvik-.*\.lock$' || fail "expected the killed copy's lock file to stay behind"

# 4. Ten copies at once: exactly one stays.
crowd=()
for _ in $(seq 10); do
    start "$work/zelvik"
    crowd+=("$started")
done
for _ in $(seq 150); do
    [[ $(count_running "${crowd[@]}") -le 1 ]] && break
    sleep 0.1
done
sleep 1
running=$(count_running "${crowd[@]}")
[[ "$running" == "1" ]] || fail "ten copies at once left $running running"
for pid in "${crowd[@]}"; do
    if ! alive "$pid"; then
        wait "$pid"
        code=$?
        [[ "$code" == "0" ]] || fail "a later copy of the ten exited with $code"
    fi
done

if ((failures > 0)); then
    echo "--- game's standard error:"
    cat "$work/stderr.log"
    exit 1
fi
echo "single instance: all checks passed"
