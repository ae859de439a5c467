# Sourced by the scripts that run Windows programs under Wine: makes one fresh Wine prefix for the
# whole run in a temporary folder, with the Japanese gothic faces the game asks for mapped to the
# IPA faces (Debian fonts-ipafont-gothic), so that text does not depend on Wine's fallback. Menus and
# message boxes take their Japanese glyphs from "MS UI Gothic", which Wine links to its own UI face.
# `start_wine_prefix` exports WINEPREFIX and WINEDEBUG; `stop_wine_prefix` ends its wineserver and
# removes it. A WINEPREFIX already set by the caller is used as it is.
ZELVIK_OWN_WINEPREFIX=""

start_wine_prefix() {
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [[ -n "${WINEPREFIX:-}" && -f "$WINEPREFIX/system.reg" ]]; then
        return 0
    fi
    ZELVIK_OWN_WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/zelvik-wine.XXXXXX")"
    export WINEPREFIX="$ZELVIK_OWN_WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || return 1
    local reg="$WINEPREFIX/zelvik-fonts.reg"
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
        '"ＭＳ ゴシック"="IPAGothic"' '"ＭＳ Ｐゴシック"="IPAPGothic"' \
        '"MS Gothic"="IPAGothic"' '"MS PGothic"="IPAPGothic"' \
        '"MS UI Gothic"="IPAPGothic"' '' |
        iconv -f UTF-8 -t UTF-16 >"$reg"
    wine regedit /S "$reg" >/dev/null 2>&1 || return 1
    wineserver -w
}

stop_wine_prefix() {
    if [[ -n "$ZELVIK_OWN_WINEPREFIX" ]]; then
        wineserver -k >/dev/null 2>&1 || true
        rm -rf "$ZELVIK_OWN_WINEPREFIX"
        ZELVIK_OWN_WINEPREFIX=""
        unset WINEPREFIX
    fi
}
