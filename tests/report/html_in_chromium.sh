#!/usr/bin/env bash
# Writes an HTML report and opens it in headless Chromium: the page must decode as Shift_JIS, hold
# one table per question and end with the support-site link. Leaves a screenshot in
# $ZELVIK_SCREENSHOT_DIR when that is set.
# Usage: html_in_chromium.sh <html_sample>
set -uo pipefail
sample="$(realpath "$1")"
chromium=/usr/bin/chromium
if [[ ! -x "$chromium" ]]; then
    echo "SKIP: chromium is not installed"
    exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$sample" >/dev/null || { echo "FAIL: the report was not written"; exit 1; }

flags=(--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync)
page="file://$work/Data/temp.html"
timeout 120 "$chromium" "${flags[@]}" --user-data-dir="$work/profile-dom" --dump-dom "$page" >dom.html 2>chromium.log
timeout 120 "$chromium" "${flags[@]}" --user-data-dir="$work/profile-shot" --window-size=800,1400 \
    --screenshot="$work/report.png" "$page" >/dev/null 2>>chromium.log

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
site="${ZELVIK_SUPPORT_SITE:-https://zelvik.example.org/}"
grep -qF '<title>カナリエ</title>' dom.html || fail "the title does not read カナリエ (not decoded as Shift_JIS)"
grep -qF 'カナリエ 診断結果</b>' dom.html || fail "the page heading is missing"
tables="$(grep -o '<table' dom.html | wc -l)"
[[ "$tables" == 3 ]] || fail "$tables tables for 3 questions"
for n in 1 2 3; do
    grep -qF "■問題 $n : " dom.html || fail "no heading for question $n"
done
grep -qF "<a href=\"$site\" target=\"_blank\"><font color=\"green\">Presented by ぽるみね - $site</font></a>" dom.html ||
    fail "the trailer link is missing"
# Texts go to the browser unchanged: markup takes effect, a lone & or < is shown as text.
grep -qF 'ご飯と<b>みそ汁</b>' dom.html || fail "markup in a choice did not take effect"
grep -qF 'A &amp; B &lt; C' dom.html || fail "a lone & or < was not shown as text"
[[ "$(grep -o '前書き\|朝の過ごし方' dom.html | wc -l)" == 2 ]] || fail "the lead text is not in exactly two questions"
[[ -s report.png ]] || fail "no screenshot"
if [[ -n "${ZELVIK_SCREENSHOT_DIR:-}" && -s report.png ]]; then
    cp report.png "$ZELVIK_SCREENSHOT_DIR/html_report.png"
fi

if ((failed)); then
    echo "--- DOM"
    cat dom.html
    echo "--- chromium"
    tail -20 chromium.log
    exit 1
fi
echo "HTML report renders in Chromium"
