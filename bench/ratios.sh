# Sourced by the comparison benchmarks: medians and ratios against a target, and the first-paint
# time a program logs. `report` sets missed=1 when a ratio is over its target.
missed=0

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# b / a with two decimals, 0 when a is not positive.
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }'; }

# "ok", or "MISSED" when the ratio is over the limit.
verdict_of() { # verdict_of RATIO LIMIT
    awk -v r="$1" -v l="$2" 'BEGIN { print (r <= l ? "ok" : "MISSED") }'
}

# One line of a comparison of the minimal program with the game.
report() { # report NAME UNIT MINIMAL ZELVIK LIMIT
    local ratio verdict
    ratio=$(ratio_of "$3" "$4")
    verdict=$(verdict_of "$ratio" "$5")
    [[ "$verdict" == ok ]] || missed=1
    printf '%-12s minimal %8s %-3s  zelvik %8s %-3s  ratio %5s  (target <= %sx) %s\n' "$1" "$3" "$2" "$4" "$2" \
        "$ratio" "$5" "$verdict"
}

# The time (ms) a program wrote as "first-paint MS" into LOG, waited for up to 30 s; nothing when it
# never came. Polled with shell built-ins only: a process started every few milliseconds would
# compete for the processor with the start-up being measured.
first_paint_in() { # first_paint_in LOG
    local try line
    for try in {1..600}; do
        while IFS= read -r line; do
            [[ $line == first-paint* ]] && { echo "${line#first-paint }"; return 0; }
        done <"$1"
        sleep 0.05
    done
}
