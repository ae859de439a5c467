#!/usr/bin/env bash
# Builds FreeType for WebAssembly from Debian's source package into <build>/freetype/install, so
# the web edition renders glyphs with the same library version and patches as the Linux edition.
# The source comes through apt from the same archives the system installs from, with source
# entries added in an apt configuration of this script's own (the system's stays as it is). A
# finished build is kept and reused.
set -euo pipefail
build="$1"
work="$build/freetype"
prefix="$work/install"
if [[ -f "$prefix/lib/libfreetype.a" ]]; then
    exit 0
fi
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"

# The system's archives, each as a source archive as well.
for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/sources.list.d/$(basename "$f")"
done
: >"$work/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    sed -nE 's/^deb(\s)/deb-src\1/p' "$f" >>"$work/apt/sources.list"
done
apt_opts=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root"
)
apt-get "${apt_opts[@]}" -qq update
version="$(dpkg-query -W -f='${Version}' libfreetype-dev 2>/dev/null || true)"
rm -rf "$work/src"/*
(cd "$work/src" && apt-get "${apt_opts[@]}" -qq source "freetype${version:+=$version}" >/dev/null)
src="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'freetype-*' | head -n1)"

# Only what the game uses: TrueType outlines and the autohinter. No compression libraries, PNG or
# HarfBuzz, which would otherwise be looked for on the build machine.
emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS=OFF >/dev/null
cmake --build "$work/build" -j "${JOBS:-$(nproc)}" >/dev/null
cmake --install "$work/build" >/dev/null
echo "FreeType $version built for WebAssembly in $prefix"
