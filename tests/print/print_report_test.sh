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

printer=PDF
work="$(mktemp -d)"
cupsd_pid=""
created_printer=""
previous_default=""
failed=0

# lpstat -r reports the scheduler's state in words; its exit status is 0 either way.
scheduler_running() {
    lpstat -r 2>/dev/null | grep -q 'scheduler is running'
}

fail() {
    echo "FAIL: $*"
    failed=1
}

cleanup() {
    if [[ -n "$cupsd_pid" ]] || scheduler_running; then
        if [[ -n "$created_printer" ]]; then
            lpadmin -x "$printer" 2>/dev/null
        else
            cupsaccept "$printer" 2>/dev/null
        fi
        [[ -n "$previous_default" ]] && lpadmin -d "$previous_default" 2>/dev/null
    fi
    if [[ -n "$cupsd_pid" ]]; then
        kill "$cupsd_pid" 2>/dev/null
        wait "$cupsd_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A scheduler: the running one, or one of our own for the length of the test.
if ! scheduler_running; then
    /usr/sbin/cupsd -f >"$work/cupsd.log" 2>&1 &
    cupsd_pid=$!
    for _ in $(seq 100); do
        scheduler_running && break
        sleep 0.1
    done
    scheduler_running || { echo "FAIL: cupsd did not start"; cat "$work/cupsd.log"; exit 1; }
fi

# A scheduler that has just started may turn the first changes away for a moment.
add_printer() {
    for _ in $(seq 20); do
        lpadmin -p "$printer" -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null && return 0
        sleep 0.5
    done
    return 1
}

previous_default="$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
if ! lpstat -p "$printer" >/dev/null 2>&1; then
    created_printer=1
    add_printer || { echo "FAIL: cannot add the PDF printer"; exit 1; }
fi
lpadmin -d "$printer" && cupsenable "$printer" && cupsaccept "$printer" || { echo "FAIL: cannot set up $printer"; exit 1; }

# cups-pdf writes into the job owner's folder (its Out setting) or its spool folder.
out_folders=()
out_setting="$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | head -1)"
out_folders+=("${out_setting//\$\{HOME\}/$HOME}" "$HOME/PDF" /var/spool/cups-pdf)

echo "== printing a finished test"
marker="$work/marker"
touch "$marker"
sleep 1
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$probe" print "$work/layout.txt" | tee "$work/print.log"
grep -q '^PRINTED' "$work/print.log" || fail "the report was not printed"
grep -q '^MESSAGE:' "$work/print.log" && fail "printing showed a message"

pdf=""
for _ in $(seq 120); do
    if [[ -z "$(lpstat -o "$printer" 2>/dev/null)" ]]; then
        pdf="$(find "${out_folders[@]}" -name '*.pdf' -newer "$marker" 2>/dev/null | head -1)"
        [[ -n "$pdf" ]] && break
    fi
    sleep 0.5
done
if [[ -z "$pdf" ]]; then
    fail "no PDF appeared in ${out_folders[*]}"
else
    echo "PDF: $pdf"
    # The scheduler keeps job names private from unauthenticated queries; its job control file
    # holds the name as the job-name attribute (the name, then the value after its length).
    last_job_name=""
    for _ in $(seq 40); do
        control="$(ls -t /var/spool/cups/c[0-9]* 2>/dev/null | head -1)"
        if [[ -n "$control" ]]; then
            last_job_name="$(tr '\0' '\n' <"$control" | grep -a -A1 'job-name$' | tail -1 | grep -a -o 'カナリエ')"
            [[ -n "$last_job_name" ]] && break
        fi
        sleep 0.5
    done
    [[ "$last_job_name" == "カナリエ" ]] || fail "the job is named '$last_job_name', not カナリエ"
    "$probe" check "$work/layout.txt" "$pdf" || fail "the PDF does not show the report as laid out"
    rm -f "$pdf"
fi

echo "== a queue that refuses jobs"
cupsreject "$printer"
"$probe" print "$work/refused.txt" | tee "$work/refused.log"
grep -qx 'MESSAGE: 印刷できませんでした。プリンタが印刷を受け付けていません。' "$work/refused.log" ||
    fail "a refused job showed no failure message"
cupsaccept "$printer"

echo "== no printer"
if [[ -n "$created_printer" ]]; then
    lpadmin -x "$printer"
    "$probe" print "$work/none.txt" | tee "$work/none.log"
    if [[ -n "$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')" ]]; then
        echo "(another default printer exists; the machine without printers is checked below)"
    else
        grep -qx 'MESSAGE: プリンタが見つかりません。印刷できません。' "$work/none.log" ||
            fail "no message without a printer"
        grep -q '^PRINTED' "$work/none.log" && fail "printed without a printer"
    fi
    add_printer || fail "cannot add the PDF printer again"
fi
# A machine whose print service is out of reach has no printer either.
CUPS_SERVER="$work/no-such-socket" "$probe" print "$work/none2.txt" | tee "$work/none2.log"
grep -qx 'MESSAGE: プリンタが見つかりません。印刷できません。' "$work/none2.log" ||
    fail "no message when no print service answers"
grep -q '^PRINTED' "$work/none2.log" && fail "printed without a print service"

if ((failed)); then
    echo "print test FAILED"
    exit 1
fi
echo "print test passed"
