#!/usr/bin/env bash
# Prints a finished test through a real CUPS server with a PDF printer and checks the PDF; then
# checks the messages for a queue that refuses jobs and for a machine with no printer.
# Usage: print_report_test.sh <print_probe>
set -uo pipefail
probe="$1"

skip() {
    echo "SKIP: $*"
    exit 77
}
[[ -x /usr/sbin/cupsd ]] || skip "cupsd is not installed"
for tool in lpadmin lpstat cupsaccept cupsreject cupsenable pdfinfo pdftoppm; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/cups-pdf-printer.sh"
printer="$CUPS_PDF_PRINTER"
work="$(mktemp -d)"
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

cleanup() {
    stop_cups_pdf_printer
    rm -rf "$work"
}
trap cleanup EXIT

start_cups_pdf_printer || { echo "FAIL: no CUPS scheduler with the PDF printer"; exit 1; }

echo "== printing a finished test"
marker="$work/marker"
touch "$marker"
job_before="$(last_cups_job_number)"
sleep 1
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$probe" "$work/layout.txt" | tee "$work/print.log"
grep -q '^PRINTED' "$work/print.log" || fail "the report was not printed"
grep -q '^MESSAGE:' "$work/print.log" && fail "printing showed a message"

pdf="$(newest_cups_pdf "$marker")"
if [[ -z "$pdf" ]]; then
    fail "no PDF appeared in ${CUPS_PDF_FOLDERS[*]}"
else
    echo "PDF: $pdf"
    last_job_name="$(cups_job_name_after "$job_before")"
    [[ "$last_job_name" == "カナリエ" ]] || fail "the job is named '$last_job_name', not カナリエ"
    grep -qx 'resolution 360' "$work/layout.txt" || fail "the printer does not print at 360 dpi"
    python3 "$here/check_print.py" "$work/layout.txt" "$pdf" || fail "the PDF does not show the report as laid out"
    rm -f "$pdf"
fi

echo "== a queue that refuses jobs"
cupsreject "$printer"
"$probe" "$work/refused.txt" | tee "$work/refused.log"
grep -qx 'MESSAGE: 印刷できませんでした。プリンタが印刷を受け付けていません。' "$work/refused.log" ||
    fail "a refused job showed no failure message"
cupsaccept "$printer"

echo "== no printer"
if [[ -n "$cups_created_printer" ]]; then
    lpadmin -x "$printer"
    "$probe" "$work/none.txt" | tee "$work/none.log"
    if [[ -n "$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')" ]]; then
        echo "(another default printer exists; the machine without printers is checked below)"
    else
        grep -qx 'MESSAGE: プリンタが見つかりません。印刷できません。' "$work/none.log" ||
            fail "no message without a printer"
        grep -q '^PRINTED' "$work/none.log" && fail "printed without a printer"
    fi
    add_cups_pdf_printer || fail "cannot add the PDF printer again"
fi
# A machine whose print service is out of reach has no printer either.
CUPS_SERVER="$work/no-such-socket" "$probe" "$work/none2.txt" | tee "$work/none2.log"
grep -qx 'MESSAGE: プリンタが見つかりません。印刷できません。' "$work/none2.log" ||
    fail "no message when no print service answers"
grep -q '^PRINTED' "$work/none2.log" && fail "printed without a print service"

if ((failed)); then
    echo "print test FAILED"
    exit 1
fi
echo "print test passed"
