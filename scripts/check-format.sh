#!/usr/bin/env bash
# Fails when a C++ source of ours is not formatted by the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null || true)
if ((${#files[@]} == 0)); then
    mapfile -t files < <(find platform content canvas quiz report app shell tests bench fuzz tools \
        -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
bad=0
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f"
        bad=1
    fi
done
exit $bad
