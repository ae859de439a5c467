# Sourced by both editions' player scripts: what known canvas points of the title and of the first
# question screen must show. The caller defines `shot NAME` (a screenshot of the game's window),
# `at SHOT X Y ...` (the colours at canvas points), `expect NAME ACTUAL EXPECTED` and `fail MESSAGE`.

check_title_pixels() { # check_title_pixels SHOT
    # The face inside the focus mark, the light top edge, the dark right edge, the focus mark's dots.
    expect "Start button face" "$(at "$1" 460 370 520 365)" "255,240,245 255,240,245"
    expect "Start button light edge" "$(at "$1" 500 360)" "255,255,255"
    expect "Start button dark edge" "$(at "$1" 597 380 597 397)" "135,120,125 135,120,125"
    expect "Start focus mark" "$(at "$1" 453 363 454 363)" "135,120,125 255,240,245"
}

check_first_question_pixels() { # check_first_question_pixels SHOT
    # Three progress cells: the inner black frame (199, 7)-(249, 25) under the green rounded frame
    # (197, 5)-(251, 26); the green frame's corner pixel stays undrawn.
    expect "outer progress frame" "$(at "$1" 197 15 198 15 220 5 250 15)" "0,101,0 0,101,0 0,101,0 0,101,0"
    expect "inner progress frame" "$(at "$1" 199 15 248 15 220 7)" "0,0,0 0,0,0 0,0,0"
    [[ "$(at "$1" 197 5)" != "0,101,0" ]] || fail "the rounded frame's corner is drawn"
    expect "choice panel" "$(at "$1" 17 405 612 405)" "255,255,255 255,255,255"
    # Nothing answered yet: no button.
    [[ "$(at "$1" 460 370)" != "255,240,245" ]] || fail "a button before any answer"
}

wait_for_title() { # wait_for_title TRIES
    # The Start button's face shows again once the result is done; a screenshot every 0.2 s.
    local try
    for try in $(seq "$1"); do
        shot after
        [[ "$(at after 460 370)" == "255,240,245" ]] && return 0
        sleep 0.2
    done
    fail "the title did not come back after the result"
}
