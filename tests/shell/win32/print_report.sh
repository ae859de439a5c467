#!/usr/bin/env bash
# Prints a finished test from the Windows edition under Wine through a real CUPS server: Wine takes
# its printers from CUPS, and the cups-pdf printer made the default receives the job. Checks the job
# name, the JIS B5 page and the ink against the layout; then the messages for a queue that refuses
# jobs and for a machine with no printer.
# Usage: print_report.sh <print_probe.exe>
set -uo pipefail
probe="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
skip() {
    echo "SKIP: $*"
    exit 77
}
[[ -x /usr/sbin/cupsd ]] || skip "cupsd is not installed"
for tool in lpadmin lpstat cupsaccept cupsreject cupsenable pdfinfo pdftoppm python3 wine; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done
source "$here/../../../scripts/wine-prefix.sh"
source "$here/../../../scripts/cups-pdf-printer.sh"

work="$(mktemp -d)"
failed=0
fail() {
    echo "FAIL (LANG=${LANG:-}): $*"
    failed=1
}
cleanup() {
    stop_cups_pdf_printer
    stop_wine_prefix
    rm -rf "$work"
}
trap cleanup EXIT
start_cups_pdf_printer || { echo "FAIL: no CUPS printer"; exit 1; }
start_wine_prefix || { echo "FAIL: could not make a Wine prefix"; exit 1; }
layout() { winepath -w "$work/$1" 2>/dev/null; }

echo "== printing a finished test"
touch "$work/marker"
job_before="$(last_cups_job_number)"
sleep 1
wine "$probe" "$(layout layout.txt)" 2>/dev/null | tr -d '\r' | tee "$work/print.log"
grep -q '^PRINTED' "$work/print.log" || fail "the report was not printed"
grep -q '^MESSAGE:' "$work/print.log" && fail "printing showed a message"
if ! pdf="$(newest_cups_pdf "$work/marker")"; then
    fail "no PDF appeared in ${CUPS_PDF_FOLDERS[*]}"
else
    echo "PDF: $pdf"
    # Wine 8 hands CUPS the document name in UTF-8 cut to twice its length in UTF-16 units (bytes
    # with the terminator), which keeps the first two of its four characters.
    name="$(cups_job_name_after "$job_before")"
    [[ "$name" == "カナリエ" || "$name" == "カナ" ]] || fail "the job is named '$name', not カナリエ"
    python3 "$here/../../print/check_print.py" "$work/layout.txt" "$pdf" || fail "the PDF does not show the report as laid out"
    rm -f "$pdf"
fi

echo "== a queue that refuses jobs"
cupsreject "$CUPS_PDF_PRINTER"
wine "$probe" "$(layout refused.txt)" 2>/dev/null | tr -d '\r' | tee "$work/refused.log"
grep -qx 'MESSAGE: 印刷できませんでした。' "$work/refused.log" || fail "a refused job showed no failure message"
cupsaccept "$CUPS_PDF_PRINTER"

echo "== no printer"
if [[ -n "$cups_created_printer" ]]; then
    lpadmin -x "$CUPS_PDF_PRINTER"
    wine "$probe" "$(layout none.txt)" 2>/dev/null | tr -d '\r' | tee "$work/none.log"
    if [[ -z "$(LC_ALL=C lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')" ]]; then
        grep -qx 'MESSAGE: プリンタが見つかりません。印刷できません。' "$work/none.log" || fail "no message without a printer"
        grep -q '^PRINTED' "$work/none.log" && fail "printed without a printer"
    else
        echo "(another default printer exists; not checked)"
    fi
    add_cups_pdf_printer || fail "cannot add the PDF printer again"
    lpadmin -d "$CUPS_PDF_PRINTER"
fi

if ((failed)); then
    echo "print test FAILED"
    exit 1
fi
echo "print test (LANG=${LANG:-}): passed"
