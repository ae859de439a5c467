#!/usr/bin/env bash
# A player's whole game with the real program in a real X server: start, answer three questions
# with the mouse, show the result, and find the reports written and handed to the desktop's
# default program (a fake xdg-open first on PATH that records what it is asked to open and, like
# the real one, fails for a file that does not exist). Screenshots of the title and of a question
# screen are checked at known canvas points.
# Usage:
#   player.sh <zelvik executable> <Data folder> [<game folder name>]
#       A game folder holding a copy of Data/. With a folder name (which may hold a slash, blanks
#       and letters of any script), both reports are on.
#   player.sh --installed <root>
#       The installed game <root>/usr/bin/zelvik (an unpacked package), started from an empty
#       folder with HOME and XDG_DATA_HOME in a temporary folder; both reports on.
# Under QT_SCALE_FACTOR (2 for 200 percent) Qt scales the window: clicks and screenshots are in
# device pixels, each canvas point checked must show one colour on all its device pixels (drawn
# sharp, not blurred), and the texts must have detail finer than a canvas point (drawn at the
# screen's resolution, not blown up).
# Exit 77 (skipped) only when Xvfb, xdotool or ImageMagick are missing. ZELVIK_E2E_SHOTS=<folder>
# keeps the screenshots there.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/private-xserver.sh"
source "$here/screen_checks.sh"
for tool in Xvfb xdotool xdpyinfo import convert python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: skipped"; exit 77; }
done

work="$(mktemp -d)"
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
    stop_private_xserver
    [[ -n "${ZELVIK_E2E_SHOTS:-}" ]] && { mkdir -p "$ZELVIK_E2E_SHOTS"; cp "$work"/*.png "$ZELVIK_E2E_SHOTS"/ 2>/dev/null; }
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [[ -f "$work/stderr.log" ]] && { echo "--- game's standard error:"; grep -v XDG_RUNTIME "$work/stderr.log"; }
    exit 1
}

both_reports=1
if [[ "${1:-}" == "--installed" ]]; then
    root="$(realpath "$2")"
    exe="$root/usr/bin/zelvik"
    export HOME="$work/home" XDG_DATA_HOME="$work/xdg"
    mkdir -p "$HOME"
    start="$work/empty"
    mkdir -p "$start"
    # What the game writes: the player's own folder. The option file is put there first.
    written="$XDG_DATA_HOME/zelvik/Data"
    mkdir -p "$written/question"
else
    exe="$(realpath "$1")"
    data="$(realpath "$2")"
    if [[ -n "${3:-}" ]]; then
        start="$work/$3"
    else
        start="$work/game"
        both_reports=0
    fi
    # The game folder: the repository's questions and pictures.
    mkdir -p "$start/Data"
    cp -r "$data/." "$start/Data/"
    rm -f "$start/Data/temp.txt" "$start/Data/temp.html" "$start/Data/question/option.dds"
    written="$start/Data"
fi
[[ -x "$exe" ]] || { echo "no executable: $exe"; exit 1; }
# Three questions; the text report, and the HTML report as well when both are on.
printf '3\r\n1\r\n%d\r\n0\r\nPresented by test - test' "$both_reports" >"$written/question/option.dds"

mkdir -p "$work/tmp" "$work/bin"
cat >"$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >> '$work/opened.txt'
[ -e "\$1" ] || { echo "missing: \$1" >> '$work/opened.txt'; exit 2; }
exit 0
SCRIPT
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
export TMPDIR="$work/tmp"
# The single-instance lock and socket live in the session's runtime folder: one of this run's own.
chmod 700 "$work/tmp"
export XDG_RUNTIME_DIR="$work/tmp"
unset ZELVIK_OPENER

# A private X server unless a usable one is given, with room for the window at its scale.
scale="${QT_SCALE_FACTOR:-1}"
start_private_xserver "$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 640 * s + 100, 520 * s + 100 }')" ||
    fail "could not start Xvfb"
export QT_QPA_PLATFORM=xcb
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
export QT_SCALE_FACTOR="$scale" PIXELS_SCALE="$scale"

cd "$start" || exit 1
"$exe" >"$work/stderr.log" 2>&1 &
game_pid=$!

wid="$(timeout 30 xdotool search --sync --onlyvisible --name 'カナリエ' | head -n 1)"
[[ -n "$wid" ]] || fail "the game's window did not appear"

shot() { import -window "$wid" "$work/$1.png" 2>/dev/null || fail "screenshot $1"; }
at() { python3 "$here/pixels.py" "$work/$1.png" at "$dy" "${@:2}"; }
# The device pixel of a canvas coordinate.
device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
click() {
    xdotool mousemove --window "$wid" "$(device "$1")" "$(($(device "$2") + dy))"
    sleep 0.2
    xdotool click 1
}
# On a scaled screen, a text's canvas points show finer detail: at least MIN of them in the
# rectangle X0 Y0 X1 Y1 have device pixels of more than one colour.
expect_detail() { # NAME SHOT X0 Y0 X1 Y1 MIN
    [[ "$scale" == 1 ]] && return 0
    local found
    found="$(python3 "$here/pixels.py" "$work/$2.png" detail "$dy" "$3" "$4" "$5" "$6")"
    ((found >= $7)) || fail "$1: $found canvas points with finer detail, expected at least $7"
}
expect() { # expect NAME ACTUAL EXPECTED
    [[ "$2" == "$3" ]] || fail "$1: got '$2', expected '$3'"
}

# Title screen: find the canvas below the menu bar by the Start button's face and edges.
dy=""
for _ in $(seq 30); do
    sleep 0.3
    shot title
    dy="$(python3 "$here/pixels.py" "$work/title.png" menu)" && break
done
[[ -n "$dy" ]] || fail "the title's Start button was not found"
check_title_pixels title
# The caption "スタート", centred in the button.
expect_detail "Start caption" title 451 361 596 396 60

click 525 380
sleep 0.8

for question in 1 2 3; do
    panel=""
    for _ in $(seq 20); do
        shot "question$question"
        panel="$(python3 "$here/pixels.py" "$work/question$question.png" panel "$dy")" && break
        sleep 0.2
    done
    [[ -n "$panel" ]] || fail "question $question: no choice panel"
    if [[ "$question" == 1 ]]; then
        check_first_question_pixels question1
        # The header "問題1" at (20, 10) in the 16-pixel font.
        expect_detail "question header" question1 20 10 80 26 40
    fi
    # The first choice starts 20 pixels below the panel's top; a click 5 pixels into its text.
    click 300 $((panel + 25))
    sleep 0.5
    click 525 380
    sleep 0.8
done

# The result: the reports written and handed to the default program with their absolute paths,
# each of which existed when the opener looked.
expected=("$written/temp.txt")
((both_reports)) && expected+=("$written/temp.html")
for _ in $(seq 50); do
    [[ "$(wc -l <"$work/opened.txt" 2>/dev/null)" -ge "${#expected[@]}" ]] && break
    sleep 0.2
done
expect "opened" "$(sort "$work/opened.txt" 2>/dev/null)" "$(printf '%s\n' "${expected[@]}" | sort)"
[[ -f "$written/temp.txt" ]] || fail "the text report was not written"
python3 - "$written/temp.txt" <<'PY' || fail "the text report is not UTF-8 starting with its header"
import sys
text = open(sys.argv[1], "rb").read().decode("utf-8")
sys.exit(0 if text.startswith("カナリエ 診断結果\n") and "\r" not in text else 1)
PY
if ((both_reports)); then
    head -c 9 "$written/temp.html" | grep -q '<!doctype' || fail "the HTML report was not written"
else
    [[ ! -e "$written/temp.html" ]] || fail "an HTML report although it is off"
fi
[[ -z "$(ls -A "$start" | grep -v '^Data$')" ]] || fail "the game wrote beside its Data folder: $(ls -A "$start")"

# And the title is back.
wait_for_title 20
alive=1
kill -0 "$game_pid" 2>/dev/null || alive=0
expect "game still running" "$alive" 1
# No launch-failure box: the game's window is the only one with its caption.
sleep 1
expect "windows named カナリエ" "$(xdotool search --onlyvisible --name 'カナリエ' | wc -l)" 1
echo "player: a whole game played through in $start"
