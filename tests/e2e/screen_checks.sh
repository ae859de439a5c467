# Sourced by both editions' player scripts: what known canvas points of the title and of the first
# question screen must show. The caller defines `at SHOT X Y ...` (the colours at canvas points),
# `expect NAME ACTUAL EXPECTED` and `fail MESSAGE`.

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
