#!/usr/bin/env bash
# Builds the web edition with Debian's emscripten into build-web/ (warnings as errors) and leaves the
# site in dist/web/. FreeType for WebAssembly is built once from Debian's source package, the page's
# npm packages are installed once from shell/web/package-lock.json; both are kept in build-web/.
# With --test it then runs the core's tests under node and the page's tests in Chromium.
# Further arguments go to cmake's configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WEB_BUILD_DIR:-$root/build-web}"
jobs="${JOBS:-$(nproc)}"
run_tests=0
if [[ "${1:-}" == "--test" ]]; then
    run_tests=1
    shift
fi
# Optimised builds run emscripten's JavaScript tools, which need Debian's acorn.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

mkdir -p "$build"
"$root/scripts/web-freetype.sh" "$build"
# npm ci again only when the lock file changed.
npm_dir="$build/npm"
if ! cmp -s "$root/shell/web/package-lock.json" "$npm_dir/package-lock.json" || [[ ! -d "$npm_dir/node_modules" ]]; then
    mkdir -p "$npm_dir"
    cp "$root/shell/web/package.json" "$root/shell/web/package-lock.json" "$npm_dir/"
    (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/emscripten.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DZELVIK_WERROR=ON -DZELVIK_WEB_DIST="$root/dist/web" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
((run_tests)) || exit 0

cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600
