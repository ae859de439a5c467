# Sourced by the Windows edition's script tests: the X server and the Wine prefix of the run when it
# gives them (DISPLAY, WINEPREFIX), otherwise private ones, stopped again by `end_wine_session`.
# Exits 77 (skipped) when the tools are missing.
here_session="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here_session/../../../scripts/private-xserver.sh"
source "$here_session/../../../scripts/wine-prefix.sh"

begin_wine_session() {
    local tool
    for tool in wine xdotool xdpyinfo Xvfb import convert python3 unzip; do
        command -v "$tool" >/dev/null || { echo "missing $tool: skipped"; exit 77; }
    done
    start_private_xserver || { echo "FAIL: could not start Xvfb"; exit 1; }
    start_wine_prefix || { echo "FAIL: could not make a Wine prefix"; exit 1; }
}

end_wine_session() {
    stop_wine_prefix
    stop_private_xserver
}

# The X window of a Windows process's top-level window whose title matches, or nothing.
window_named() { # window_named REGEX [SECONDS]
    local tenths=$((${2:-20} * 10)) id
    for _ in $(seq "$tenths"); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
