#!/usr/bin/env bash
# A player's whole game with the packed Windows edition under Wine: the zip is built and unpacked
# into a folder whose name code page 932 cannot write (a Latin letter with a diacritic, Hangul and an
# emoji), the game started, three questions answered with the mouse (option file " 3", text and
# HTML reports on), the result shown; the text report must be Shift-JIS with CR LF and open in
# Wine's Notepad, the HTML report must reach the program registered for .html pages (a stand-in
# that records what it was handed) under its real path, and the title must come back. Screenshots
# of the title and of a question screen are checked at known canvas points. Run once per system
# code page by the caller (LANG).
# Usage: player.sh <zelvik.exe> <repository root> <open_probe.exe>
set -uo pipefail
exe="$(realpath "$1")"
root="$(realpath "$2")"
open_probe="$(realpath "$3")"
here="$(cd "$(dirname "$0")" && pwd)"
pixels="$root/tests/e2e/pixels.py"
source "$here/wine-session.sh"
source "$root/tests/e2e/screen_checks.sh"

work="$(mktemp -d)"
game_pid=""
notepad_pid=""
cleanup() {
    [[ -n "$notepad_pid" ]] && kill "$notepad_pid" 2>/dev/null
    [[ -n "$game_pid" ]] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
    end_wine_session
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL (LANG=${LANG:-}): $*"
    exit 1
}
expect() { # expect NAME ACTUAL EXPECTED
    [[ "$2" == "$3" ]] || fail "$1: got '$2', expected '$3'"
}
begin_wine_session

# The package, unpacked as a player would.
"$root/scripts/package-windows.sh" --exe "$exe" --out "$work/dist" >/dev/null || fail "packing failed"
game="$work/Zoë 한글 😀"
mkdir "$game"
(cd "$game" && unzip -q "$work/dist/zelvik-windows-x64.zip") || fail "unpacking failed"
[[ -f "$game/はじめにお読みください.txt" ]] || fail "the read-me's name did not survive the archive"
[[ -f "$game/LICENSE" && -f "$game/LICENSE-DATA" ]] || fail "the licences are not in the archive"
[[ ! -e "$game/Data/question/option.dds" ]] || fail "the package holds an option file"
printf ' 3\r\n1\r\n1\r\n0\r\nPresented by test - test' >"$game/Data/question/option.dds"

# The browser's stand-in, as the "open" verb of .html pages. The temporary folder's name is ASCII;
# Wine shows the Linux file system as drive Z:.
windows() { printf 'Z:%s' "${1//\//\\}"; }
record="$work/opened.txt"
escaped() { windows "$1" | sed 's/\\/\\\\/g'; }
cat >"$work/open.reg" <<REG
REGEDIT4

[HKEY_CLASSES_ROOT\.html]
@="Zelvik.TestPage"

[HKEY_CLASSES_ROOT\Zelvik.TestPage\shell\open\command]
@="\"$(escaped "$open_probe")\" \"$(escaped "$record")\" \"%1\""
REG
wine regedit /S "$(windows "$work/open.reg")" >/dev/null 2>&1 || fail "could not register the browser's stand-in"

cd "$game" || exit 1
wine zelvik.exe >"$work/game.log" 2>&1 &
game_pid=$!
wid="$(window_named '^カナリエ$' 30)" || fail "the game's window did not appear"

shot() { import -window "$wid" "$work/$1.png" 2>/dev/null || fail "screenshot $1"; }
at() { python3 "$pixels" "$work/$1.png" at "$dy" "${@:2}"; }
# The view's sunken edge (SM_CXEDGE, 2 pixels) lies left of the canvas; the menu search finds the
# rest of the offset from the top.
export PIXELS_DX=2
click() {
    xdotool mousemove --window "$wid" "$(($1 + PIXELS_DX))" "$(($2 + dy))"
    sleep 0.2
    xdotool click 1
}

# Title screen: the canvas starts below the menu bar; find it by the Start button's face and edges.
dy=""
for _ in $(seq 30); do
    sleep 0.3
    shot title
    dy="$(python3 "$pixels" "$work/title.png" menu)" && break
done
[[ -n "$dy" ]] || fail "the title's Start button was not found"
check_title_pixels title

click 525 380
sleep 0.8
for question in 1 2 3; do
    panel=""
    for _ in $(seq 20); do
        shot "question$question"
        panel="$(python3 "$pixels" "$work/question$question.png" panel "$dy")" && break
        sleep 0.2
    done
    [[ -n "$panel" ]] || fail "question $question: no choice panel"
    [[ "$question" == 1 ]] && check_first_question_pixels question1
    click 300 $((panel + 25))
    sleep 0.5
    click 525 380
    sleep 0.8
done

# The text report: Shift-JIS with CR LF, opened in Notepad.
report="$game/Data/temp.txt"
notepad=""
notepad="$(window_named 'temp\.txt' 30)" || fail "no Notepad window on temp.txt"
notepad_pid="$(xdotool getwindowpid "$notepad" 2>/dev/null)"
[[ -s "$report" ]] || fail "the text report was not written"
header="$(head -c 17 "$report" | iconv -f CP932 -t UTF-8 2>/dev/null)"
expect "report header" "$header" "カナリエ 診断結果"
expect "header line ends" "$(head -c 23 "$report" | tail -c 6 | od -An -tx1 | tr -d ' ')" "0d0a0d0a0d0a"
iconv -f CP932 -t UTF-8 "$report" >/dev/null 2>&1 || fail "the report is not Shift-JIS"
lf=$(tr -cd '\n' <"$report" | wc -c)
crlf=$(grep -c $'\r$' "$report")
expect "every line ends in CR LF" "$crlf" "$lf"

# The HTML report: written, and its real path handed to the program of .html pages.
[[ -s "$game/Data/temp.html" ]] || fail "the HTML report was not written"
for _ in $(seq 100); do
    [[ -s "$record" ]] && break
    sleep 0.1
done
expect "page handed to the browser" "$(cat "$record" 2>/dev/null)" "$(windows "$game/Data/temp.html")"

# And the title is back. Notepad opens maximised over the game, and a screenshot of a covered
# window shows what covers it, so Notepad goes first and the game is raised.
kill "$notepad_pid" 2>/dev/null
notepad_pid=""
for _ in $(seq 50); do
    xdotool search --onlyvisible --name 'temp\.txt' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool windowraise "$wid" 2>/dev/null
wait_for_title 30

# Exit through the menu: the window goes and the game deletes its report files.
# A click on the title's background gives the window the keyboard again. A busy machine may take
# longer to open the menu than the keys take to arrive: a try that ended nothing is taken back
# with Escape and made again, slower.
for pause in 0.5 1 2; do
    click 100 300
    sleep 0.3
    xdotool key alt+f 2>/dev/null
    sleep "$pause"
    xdotool key x 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || break 2
        sleep 0.1
    done
    xdotool key Escape 2>/dev/null
done
kill -0 "$game_pid" 2>/dev/null && fail "Exit did not end the game"
wait "$game_pid"
expect "exit status" "$?" 0
game_pid=""
[[ ! -e "$report" ]] || fail "the text report outlived the game"
[[ ! -e "$game/Data/temp.html" ]] || fail "the HTML report outlived the game"
cp "$work"/title.png "$work"/question1.png "${ZELVIK_SHOTS:-/nonexistent}/" 2>/dev/null
echo "player (LANG=${LANG:-}): a whole game played through"
