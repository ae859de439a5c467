#!/usr/bin/env bash
# A blind player's whole test, heard through Debian's Orca. The game runs in an X server with Qt's
# AT-SPI bridge on, inside a D-Bus session of its own with the accessibility bus; Orca speaks through
# a speech-dispatcher whose only output module writes each utterance to a file, and its debug log
# records what it said. orca_player.py starts Orca and the game, plays by keys alone and checks
# the transcript. The pool is 155 copies of one known question file, so every text is known.
# Usage: orca.sh <zelvik executable> <Data folder of the repository> before|after
#   before: Orca runs before the game starts; after: Orca starts while the game shows its title.
# Exit 77 (skipped) only when a package it needs is missing, and never when ZELVIK_CI is set.
set -uo pipefail

if [[ "${1:-}" == --in-session ]]; then
    # Inside dbus-run-session: the accessibility bus and speech-dispatcher; orca_player.py starts
    # and stops Orca and the game.
    shift
    display="$1" exe="$2" game="$3" work="$4" order="$5"
    here="$(cd "$(dirname "$0")" && pwd)"
    source "$here/../../scripts/accessibility-bus.sh"
    speech_pid=""
    stop() {
        if [[ -n "$speech_pid" ]]; then
            kill "$speech_pid" 2>/dev/null
            wait "$speech_pid" 2>/dev/null
        fi
        stop_accessibility_bus
    }
    trap stop EXIT
    start_accessibility_bus "$work/run" || { echo "FAIL: the accessibility bus did not start"; exit 1; }
    speech-dispatcher -C "$work/speech" -S "$work/run/speech.sock" -c unix_socket -t 0 -s -l 3 \
        >"$work/speech-dispatcher.out" 2>&1 &
    speech_pid=$!
    export SPEECHD_ADDRESS="unix_socket:$work/run/speech.sock"
    for _ in $(seq 100); do
        [[ -S "$work/run/speech.sock" ]] && break
        sleep 0.1
    done
    if [[ ! -S "$work/run/speech.sock" ]]; then
        echo "FAIL: speech-dispatcher did not start"
        cat "$work/speech-dispatcher.out" "$work/speech-log/"*.log 2>/dev/null | tail -20
        exit 1
    fi
    DISPLAY="$display" /usr/bin/python3 "$here/orca_player.py" --game "$exe" --folder "$game" \
        --question "$work/question.txt" --work "$work" --order "$order"
    status=$?
    if ((status != 0)); then
        echo "--- game's standard error:"
        grep -v XDG_RUNTIME "$work/stderr.log"
        echo "--- Orca's output:"
        tail -20 "$work/orca.out"
    fi
    exit $status
fi

exe="$(realpath "$1")"
data="$(realpath "$2")"
order="${3:-before}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/private-xserver.sh"

missing=()
for tool in Xvfb xdpyinfo xdotool dbus-run-session dbus-send uconv orca speech-dispatcher; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=(at-spi-bus-launcher)
[[ -x /usr/lib/speech-dispatcher-modules/sd_generic ]] || missing+=(sd_generic)
locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' || missing+=(ja_JP.UTF-8)
if ((${#missing[@]} > 0)); then
    if [[ -n "${ZELVIK_CI:-}" ]]; then
        echo "FAIL: missing ${missing[*]} (scripts/install-deps.sh --test installs them)"
        exit 1
    fi
    echo "missing ${missing[*]}: skipped (scripts/install-deps.sh --test installs them)"
    exit 77
fi
[[ -x "$exe" ]] || { echo "no executable: $exe"; exit 1; }

work="$(mktemp -d)"
cleanup() {
    stop_private_xserver
    [[ -n "${ZELVIK_KEEP_WORK:-}" ]] && echo "work folder kept: $work" || rm -rf "$work"
}
trap cleanup EXIT
# Orca and the game need a display of their own: a private server, not the run's shared one, since
# Orca follows the keyboard focus of the whole display.
unset DISPLAY
start_private_xserver || { echo "FAIL: could not start Xvfb"; exit 1; }

# The game folder: the repository's pictures, three questions, every report off, and a pool of one
# known file.
game="$work/game"
mkdir -p "$game/Data/question" "$work/tmp" "$work/home" "$work/speech/modules" "$work/speech-log"
cp -r "$data/picture" "$game/Data/"
known="$data/question/1.txt"
uconv -f windows-31j -t UTF-8 --callback stop "$known" >"$work/question.txt" \
    || { echo "FAIL: $known is not Shift-JIS"; exit 1; }
for n in $(seq 1 155); do cp "$known" "$game/Data/question/$n.txt"; done
printf '3\r\n0\r\n0\r\n0\r\nPresented by test - test' >"$game/Data/question/option.dds"

# speech-dispatcher's only output module writes each utterance, one a line, to a file; its audio
# goes to libao's null driver.
cat >"$work/speech/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speech-log"
DefaultLanguage "ja"
AudioOutputMethod "libao"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "file" "sd_generic" "file.conf"
DefaultModule "file"
CONF
cat >"$work/speech/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $work/utterances.txt"
GenericLanguage "ja" "ja" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ja" "MALE1" "ja"
AddVoice "en" "MALE1" "en"
CONF
echo "default_driver=null" >"$work/home/.libao"

# Orca and speech-dispatcher keep their settings in a home of the test's own; Orca speaks Japanese.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" GSETTINGS_BACKEND=memory TMPDIR="$work/tmp"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset ZELVIK_OPENER

# Its own D-Bus session, without the display: services it starts never touch the shared X server.
env -u DISPLAY timeout 240 dbus-run-session -- bash "$0" --in-session "$DISPLAY" "$exe" "$game" "$work" "$order"
