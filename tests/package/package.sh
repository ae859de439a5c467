#!/usr/bin/env bash
# The Debian package, made once from the build and checked as a packager and a player would.
# Usage:
#   package.sh build <build folder> <work folder>   cpack -G DEB, then the package unpacked into
#                                                   <work folder>/root (dpkg-deb -x)
#   package.sh lintian <work folder>                lintian reports no error
#   package.sh files <work folder>                  the desktop entry, the AppStream metadata and
#                                                   the icons, checked on the unpacked files
# Exit 77 (skipped) when a Debian tool is missing.
set -uo pipefail

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing $tool: skipped"; exit 77; }
    done
}
fail() {
    echo "FAIL: $*"
    exit 1
}

case "$1" in
build)
    need cpack dpkg-deb dpkg-shlibdeps
    build="$2" work="$3"
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$build" && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
    deb="$(ls "$work"/cpack/*.deb 2>/dev/null | head -n 1)"
    [[ -n "$deb" ]] || fail "cpack made no package"
    mv "$deb" "$work/zelvik.deb"
    rm -rf "$work/cpack"
    dpkg-deb -x "$work/zelvik.deb" "$work/root" || fail "dpkg-deb -x"
    dpkg-deb -I "$work/zelvik.deb"
    # The libraries as dpkg-shlibdeps found them, and what the game uses without linking it.
    depends="$(dpkg-deb -f "$work/zelvik.deb" Depends)"
    for dependency in fonts-ipafont-gothic xdg-utils libqt6widgets6 libicu libfreetype6 libfontconfig1; do
        [[ "$depends" == *"$dependency"* ]] || fail "Depends lacks $dependency: $depends"
    done
    echo "package: $(du -h "$work/zelvik.deb" | cut -f1) $(dpkg-deb -f "$work/zelvik.deb" Package Version | tr '\n' ' ')"
    ;;
lintian)
    need lintian
    work="$2"
    lintian --fail-on error --info "$work/zelvik.deb" 2>&1 | grep -v 'running with root privileges'
    status=${PIPESTATUS[0]}
    ((status == 0)) || fail "lintian reports errors"
    echo "lintian: no error"
    ;;
files)
    need desktop-file-validate appstreamcli python3
    root="$2/root"
    desktop=("$root"/usr/share/applications/*.desktop)
    metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
    ((${#desktop[@]} == 1)) && [[ -f "${desktop[0]}" ]] || fail "no single desktop entry"
    ((${#metainfo[@]} == 1)) && [[ -f "${metainfo[0]}" ]] || fail "no single AppStream file"
    desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate"
    appstreamcli validate --no-net --explain "${metainfo[0]}" || fail "appstreamcli validate"
    # One application id everywhere: the entry's file name, its icon, the component and its launcher.
    id="$(basename "${desktop[0]}" .desktop)"
    [[ "$(basename "${metainfo[0]}")" == "$id.metainfo.xml" ]] || fail "metainfo named apart from $id"
    grep -qx "Icon=$id" "${desktop[0]}" || fail "the entry's icon is not $id"
    grep -qx "Exec=zelvik" "${desktop[0]}" || fail "Exec is not the bare program name"
    grep -q "<id>$id</id>" "${metainfo[0]}" || fail "the component's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" || fail "launchable"
    # Every icon size, each a PNG of its own size (drawn at that size, not scaled).
    for size in 16 22 24 32 48 64 128 256; do
        icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
        python3 - "$icon" "$size" <<'PY' || fail "icon $size"
import struct, sys
data = open(sys.argv[1], "rb").read()
size = int(sys.argv[2])
ok = data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", data[16:24]) == (size, size) and data[25] == 6
sys.exit(0 if ok else 1)
PY
    done
    [[ -f "$root/usr/share/doc/zelvik/copyright" ]] || fail "no copyright file"
    for licence in LICENSE LICENSE-DATA; do
        [[ -f "$root/usr/share/doc/zelvik/$licence" ]] || fail "no $licence"
    done
    grep -q "LicenseRef" "$root/usr/share/doc/zelvik/copyright" "${metainfo[0]}" && fail "a placeholder licence is left"
    grep -q "<project_license>MIT AND CC-BY-4.0</project_license>" "${metainfo[0]}" || fail "project_license"
    gzip -t "$root/usr/share/doc/zelvik/changelog.gz" || fail "no changelog"
    [[ -f "$root/usr/share/zelvik/Data/question/155.txt" && -f "$root/usr/share/zelvik/Data/picture/3.bmp" ]] ||
        fail "the pool or the pictures are missing"
    echo "files: $id valid"
    ;;
*)
    echo "usage: package.sh build|lintian|files ..." >&2
    exit 2
    ;;
esac
