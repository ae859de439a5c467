#!/usr/bin/env bash
# The Windows edition on screens at 150 and 200 percent, under Wine: the prefix's DPI (LogPixels of
# the user's desktop settings) is set to 144, then 192, and the shell's DPI tests run in process at
# each. At 192 the game itself is then played through a three-question test with the mouse: its canvas
# area must be 1260 x 920 device pixels, each canvas point checked one colour on all its device
# pixels (drawn sharp, not blurred), the Start caption and the question header with detail finer
# than a canvas point (drawn at the screen's resolution, not blown up), and every click must land
# where the player sees its target.
# The DPI goes back to what it was at the end, whatever happens. Every Wine program started
# meanwhile would take it, so ctest runs this test alone.
# Usage: dpi.sh <shell_win32_tests.exe> <zelvik.exe> <repository root>
set -uo pipefail
tests="$(realpath "$1")"
exe="$(realpath "$2")"
root="$(realpath "$3")"
here="$(cd "$(dirname "$0")" && pwd)"
pixels="$root/tests/e2e/pixels.py"
source "$here/wine-session.sh"
source "$root/tests/e2e/screen_checks.sh"

desktop='HKCU\Control Panel\Desktop'
work="$(mktemp -d)"
game_pid=""
saved_dpi=""
cleanup() {
    [[ -n "$game_pid" ]] && { kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
    if [[ -n "${WINEPREFIX:-}" ]]; then
        if [[ -n "$saved_dpi" ]]; then
            wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$saved_dpi" /f >/dev/null 2>&1
        else
            wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1
        fi
    fi
    end_wine_session
    [[ -n "${ZELVIK_E2E_SHOTS:-}" ]] && { mkdir -p "$ZELVIK_E2E_SHOTS"; cp "$work"/*.png "$ZELVIK_E2E_SHOTS"/ 2>/dev/null; }
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL (DPI ${dpi:-?}): $*"
    exit 1
}
expect() { # expect NAME ACTUAL EXPECTED
    [[ "$2" == "$3" ]] || fail "$1: got '$2', expected '$3'"
}
begin_wine_session

# What the prefix had ("0x60" or nothing), so that the end puts it back.
saved_dpi="$(wine reg query "$desktop" /v LogPixels 2>/dev/null | tr -d '\r' | awk '/LogPixels/ { print $3 }')"
[[ -n "$saved_dpi" ]] && saved_dpi=$((saved_dpi))
set_dpi() {
    wine reg add "$desktop" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || fail "could not set the DPI"
}

for dpi in 144 192; do
    set_dpi "$dpi"
    ZELVIK_EXPECT_DPI="$dpi" wine "$tests" --gtest_filter='*Dpi*' >"$work/tests.log" 2>&1 || {
        cat "$work/tests.log"
        fail "the shell's DPI tests"
    }
done

# The game at 200 percent: three questions, no reports.
dpi=192
scale=2
mkdir -p "$work/game/Data"
cp -r "$root/Data/." "$work/game/Data/"
rm -f "$work/game/Data/temp.txt" "$work/game/Data/temp.html"
printf '3\r\n0\r\n0\r\n0\r\nPresented by test - test' >"$work/game/Data/question/option.dds"
cd "$work/game" || exit 1
wine "$exe" >"$work/game.log" 2>&1 &
game_pid=$!
wid="$(window_named '^カナリエ$' 30)" || fail "the game's window did not appear"

export PIXELS_SCALE="$scale"
shot() { import -window "$wid" "$work/$1.png" 2>/dev/null || fail "screenshot $1"; }
at() { python3 "$pixels" "$work/$1.png" at "$dy" "${@:2}"; }
device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
click() {
    xdotool mousemove --window "$wid" "$(($(device "$1") + PIXELS_DX))" "$(($(device "$2") + dy))"
    sleep 0.2
    xdotool click 1
}
expect_detail() { # NAME SHOT X0 Y0 X1 Y1 MIN
    local found
    found="$(python3 "$pixels" "$work/$2.png" detail "$dy" "$3" "$4" "$5" "$6")"
    ((found >= $7)) || fail "$1: $found canvas points with finer detail, expected at least $7"
}

# Title screen: the canvas lies inside the view's sunken edge, below the menu bar; find both offsets
# by the Start button's face and edges.
corner=""
for _ in $(seq 30); do
    sleep 0.3
    shot title
    corner="$(python3 "$pixels" "$work/title.png" corner)" && break
done
[[ -n "$corner" ]] || fail "the title's Start button was not found"
read -r PIXELS_DX dy <<<"$corner"
export PIXELS_DX
# The window's client area below the menu bar is the view: the canvas area within an edge of the
# same width on every side.
read -r width height < <(identify -format '%w %h\n' "$work/title.png")
expect "canvas area" "$((width - 2 * PIXELS_DX)) x $((height - dy - PIXELS_DX))" "1260 x 920"
check_title_pixels title
expect_detail "Start caption" title 451 361 596 396 60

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
    if [[ "$question" == 1 ]]; then
        check_first_question_pixels question1
        # The header "問題1" at (20, 10) in the 16-pixel font.
        expect_detail "question header" question1 20 10 80 26 40
    fi
    # A click 5 pixels into the first choice's text answers it, and the button appears.
    click 300 $((panel + 25))
    sleep 0.5
    shot "answered$question"
    button="$(at "answered$question" 460 370)"
    [[ "$button" == "255,240,245" || "$button" == "0,255,255" ]] ||
        fail "question $question: no button after the answer (face $button)"
    click 525 380
    sleep 0.8
done

# No report is on: the last button's click brings the title back.
wait_for_title 30
echo "dpi: the shell at 144 and 192 DPI, and a whole game at 192"
