#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite (ctest), under a private
# X server for the tests that need one; then cross-builds the Windows edition and runs its tests
# under Wine on the same X server (scripts/build-windows.sh --test), and builds the web edition and
# runs its tests under node and in Chromium (scripts/build-web.sh --test). The print tests of both editions
# share one CUPS scheduler; Chromium tests start what they need themselves.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build-test}"
jobs="${JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVIK_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$jobs"

# The tests that need a display share one private X server, the print tests one scheduler.
source "$root/scripts/private-xserver.sh"
source "$root/scripts/cups-pdf-printer.sh"
stop_services() {
    stop_cups_scheduler
    stop_private_xserver
}
trap stop_services EXIT
start_private_xserver || echo "no X server: the tests that need one will say so"
if [[ -x /usr/sbin/cupsd ]]; then
    start_cups_scheduler || echo "no CUPS scheduler: each print test will try its own"
fi

(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 600)

"$root/scripts/build-windows.sh" --test
"$root/scripts/build-web.sh" --test
