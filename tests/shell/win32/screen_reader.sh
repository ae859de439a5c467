#!/usr/bin/env bash
# A screen reader's client plays the Windows edition under Wine: the game runs from a folder of its
# own with three questions and no result forms, and the client (another process, as NVDA is) reads
# its objects through oleacc.dll, listens to its WinEvents and plays a whole test through the
# objects' default actions alone.
# Usage: screen_reader.sh <zelvik.exe> <screen_reader_client.exe> <Data folder>
set -uo pipefail
exe="$(realpath "$1")"
client="$(realpath "$2")"
data="$(realpath "$3")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-session.sh"

work="$(mktemp -d)"
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
    end_wine_session
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL (LANG=${LANG:-}): $*"
    exit 1
}
begin_wine_session

mkdir -p "$work/game"
cp "$exe" "$work/game/zelvik.exe"
cp -r "$data" "$work/game/Data"
printf ' 3\r\n0\r\n0\r\n0\r\nPresented by test - test' >"$work/game/Data/question/option.dds"

cd "$work/game" || exit 1
wine zelvik.exe >"$work/game.log" 2>&1 &
game_pid=$!
window_named '^カナリエ$' 30 >/dev/null || fail "the game's window did not appear"
# The pointer stays off the game, so only the reader moves the highlight.
xdotool mousemove 0 0 2>/dev/null
timeout 120 wine "$client" || fail "the screen reader's client found a fault"
# The client closed the game's window; the game ends by itself.
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after its window closed"
wait "$game_pid"
[[ $? == 0 ]] || fail "the game ended with an error"
game_pid=""
echo "screen reader (LANG=${LANG:-}): a whole test played through the objects"
