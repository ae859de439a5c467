#!/usr/bin/env bash
# The web edition's speed in Debian's Chromium (bench/web/bench.mjs), on the site scripts/build-web.sh
# left in dist/web/: prints the figures, asserts nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${WEB_BUILD_DIR:-$root/build-web}"
exec node "$root/tests/web/player.mjs" "$root/dist/web" "$build/npm/node_modules" --bench
