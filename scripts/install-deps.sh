#!/usr/bin/env bash
# Installs the Debian packages the game needs (--test: also what the test suite needs).
# Quick and quiet when everything is already there. Run as root or through sudo.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev libicu-dev libfreetype-dev libfontconfig-dev libstb-dev libcups2-dev
    fonts-ipafont-gothic xdg-utils
)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev
        xvfb xdotool x11-utils imagemagick qt6-base-private-dev
        dbus at-spi2-core python3-pyatspi orca speech-dispatcher
        cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
        chromium icu-devtools valgrind time zip unzip
        g++-mingw-w64-x86-64-posix googletest wine wine64 locales
        dpkg-dev file lintian desktop-file-utils appstream
        emscripten nodejs python3 python3-fonttools webp
    )
    # The web edition's page tests and its line breaking come from the npm registry. A node.js that
    # brings its own npm (not Debian's) cannot take Debian's npm package beside it.
    if ! command -v npm >/dev/null; then
        packages+=(npm)
    fi
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# The Windows tests run under Wine once with the Japanese and once with the Western system code
# page, which Wine takes from these locales.
if [[ "${1:-}" == "--test" ]]; then
    for locale in ja_JP en_US; do
        if ! locale -a 2>/dev/null | grep -qix "$locale.utf8"; then
            "${sudo_cmd[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
        fi
    done
fi
