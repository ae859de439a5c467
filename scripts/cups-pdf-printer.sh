# Sourced by the tests that print: a CUPS scheduler (the running one, or one of our own for the
# length of the test) with the cups-pdf printer "PDF" as the default destination.
#   start_cups_pdf_printer   sets CUPS_PDF_FOLDERS (where cups-pdf writes its files); fails when
#                            the scheduler or the printer cannot be had
#   stop_cups_pdf_printer    puts back what it changed and stops what it started
#   start_cups_scheduler / stop_cups_scheduler   only the scheduler (one for a whole test run)
#   newest_cups_pdf MARKER   the first PDF newer than MARKER once the queue is empty (waits 60 s)
#   last_cups_job_number     the number of the newest job the scheduler has spooled (0 if none)
#   cups_job_name_after N    the job-name attribute of the first job numbered above N (waits 60 s)
CUPS_PDF_PRINTER=PDF
cups_own_pid=""
cups_created_printer=""
cups_previous_default=""
CUPS_PDF_FOLDERS=()

cups_scheduler_running() {
    LC_ALL=C lpstat -r 2>/dev/null | grep -q 'scheduler is running'
}

# A scheduler that has just started may turn the first changes away for a moment.
add_cups_pdf_printer() {
    for _ in $(seq 20); do
        lpadmin -p "$CUPS_PDF_PRINTER" -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null && return 0
        sleep 0.5
    done
    return 1
}

# A scheduler for the length of the caller: the running one, or one of our own. The test run starts
# one for all its print tests; a test run alone starts its own.
start_cups_scheduler() {
    cups_scheduler_running && return 0
    /usr/sbin/cupsd -f >/dev/null 2>&1 &
    cups_own_pid=$!
    for _ in $(seq 100); do
        cups_scheduler_running && return 0
        sleep 0.1
    done
    echo "cupsd did not start"
    return 1
}

stop_cups_scheduler() {
    if [[ -n "$cups_own_pid" ]]; then
        kill "$cups_own_pid" 2>/dev/null
        wait "$cups_own_pid" 2>/dev/null
        cups_own_pid=""
    fi
}

start_cups_pdf_printer() {
    start_cups_scheduler || return 1
    cups_previous_default="$(LC_ALL=C lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
    if ! LC_ALL=C lpstat -p "$CUPS_PDF_PRINTER" >/dev/null 2>&1; then
        cups_created_printer=1
        add_cups_pdf_printer || { echo "cannot add the PDF printer"; return 1; }
    fi
    lpadmin -d "$CUPS_PDF_PRINTER" && cupsenable "$CUPS_PDF_PRINTER" && cupsaccept "$CUPS_PDF_PRINTER" ||
        { echo "cannot set up $CUPS_PDF_PRINTER"; return 1; }
    # cups-pdf writes into the job owner's folder (its Out setting) or its spool folder.
    local out
    out="$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | head -1)"
    CUPS_PDF_FOLDERS=("${out//\$\{HOME\}/$HOME}" "$HOME/PDF" /var/spool/cups-pdf)
}

stop_cups_pdf_printer() {
    if [[ -n "$cups_own_pid" ]] || cups_scheduler_running; then
        if [[ -n "$cups_created_printer" ]]; then
            lpadmin -x "$CUPS_PDF_PRINTER" 2>/dev/null
        else
            cupsaccept "$CUPS_PDF_PRINTER" 2>/dev/null
        fi
        [[ -n "$cups_previous_default" ]] && lpadmin -d "$cups_previous_default" 2>/dev/null
    fi
    stop_cups_scheduler
}

newest_cups_pdf() {
    local pdf=""
    for _ in $(seq 120); do
        if [[ -z "$(LC_ALL=C lpstat -o "$CUPS_PDF_PRINTER" 2>/dev/null)" ]]; then
            pdf="$(find "${CUPS_PDF_FOLDERS[@]}" -name '*.pdf' -newer "$1" 2>/dev/null | head -1)"
            [[ -n "$pdf" ]] && { echo "$pdf"; return 0; }
        fi
        sleep 0.5
    done
    return 1
}

last_cups_job_number() {
    local files
    files="$(ls /var/spool/cups 2>/dev/null | sed -n 's/^[cd]0*\([0-9][0-9]*\).*/\1/p' | sort -n | tail -1)"
    echo "${files:-0}"
}

# The scheduler keeps job names private from unauthenticated queries; its job control file holds the
# name as the job-name attribute (the name, then the value after its length). It writes that file a
# while after the job is done, so the job is found by its number, never as the newest file: that may
# be an earlier job's.
cups_job_name_after() {
    local number name
    for _ in $(seq 120); do
        number="$(ls /var/spool/cups 2>/dev/null | sed -n 's/^c0*\([0-9][0-9]*\)$/\1/p' | sort -n |
            awk -v after="$1" '$1 > after { print; exit }')"
        if [[ -n "$number" ]]; then
            name="$(python3 - "$(printf '/var/spool/cups/c%05d' "$number")" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"job-name")
if at >= 0:
    at += len(b"job-name")
    length = int.from_bytes(data[at:at + 2], "big")
    sys.stdout.write(data[at + 2:at + 2 + length].decode("utf-8", "replace"))
PY
)"
            [[ -n "$name" ]] && { echo "$name"; return 0; }
        fi
        sleep 0.5
    done
    return 1
}
