#!/usr/bin/env bash
# Cross-builds the Windows edition with MinGW-w64 into build-windows/ (warnings as errors).
# With --test it then runs that build's tests under Wine, once with the Japanese system code page
# (932) and once with the Western one (1252): the results must not differ. The tests share one Wine
# prefix and one X server (the game's windows, driven by xdotool).
# Further arguments go to cmake's configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WINDOWS_BUILD_DIR:-$root/build-windows}"
jobs="${JOBS:-$(nproc)}"
run_tests=0
if [[ "${1:-}" == "--test" ]]; then
    run_tests=1
    shift
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DZELVIK_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$jobs"
((run_tests)) || exit 0

source "$root/scripts/wine-prefix.sh"
source "$root/scripts/private-xserver.sh"
trap 'stop_wine_prefix; stop_private_xserver' EXIT
start_private_xserver || echo "no X server: the tests that need one will say so"
start_wine_prefix
cd "$build"
for lang in ja_JP.UTF-8 en_US.UTF-8; do
    echo "== Windows tests under Wine, LANG=$lang"
    # Tests that open windows hold the desktop lock, so none takes another's focus. Wine still hands
    # X11's focus and pointer events on asynchronously: a test that fails on their timing under load
    # runs once more, and a fault fails both times.
    LANG=$lang LC_ALL=$lang ctest --output-on-failure -j "$jobs" --timeout 600 --repeat until-pass:2
done
