#!/usr/bin/python3
"""Plays the game the way a screen reader sees it: through the AT-SPI bus, with pyatspi.

  screen_reader.py QUESTION_UTF8 [--dump FILE]

QUESTION_UTF8 is the pool's one question file in UTF-8; every file of the pool is a copy of it whose
heading ends with " [n]", n its file number. The script finds the running game, reads the title, starts
a test with the Start button's action, reads the question's heading, text and every choice, answers
through a choice's action, presses the button through its action and reads the next question. It
checks the events a reader relies on as it goes. With --dump it writes what a reader gets of the
title and of a question screen, and the events it heard, to FILE. Exit 0 when all holds, 1 with a message otherwise.
"""
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from question_file import read_question  # noqa: E402

TIMEOUT = 20.0


class Failure(Exception):
    pass



events = []


def on_event(event):
    try:
        source = event.source
        events.append((event.type, source.getRoleName(), source.name, event.detail1))
    except Exception:  # the source may be gone already
        events.append((event.type, "", "", event.detail1))


def pump(seconds=0.0):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, check):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        pump()
        try:
            value = check()
        except Exception:
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


def states(acc):
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def actions(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(acc, name):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise Failure(f"{acc.getRoleName()} '{acc.name}' has no action {name}")


def find_game():
    def search():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == "zelvik":
                for frame in children(app):
                    if frame.getRoleName() == "frame" and frame.name == "カナリエ":
                        return frame
        return None

    frame = wait_for("the game's window on the AT-SPI bus", search)
    return wait_for("the game's view", lambda: next(c for c in children(frame) if c.getRoleName() == "filler"))


def describe(acc, depth=0):
    line = "  " * depth + f'{acc.getRoleName()} "{acc.name}"'
    if acc.description:
        line += f' description="{acc.description}"'
    line += " [" + ", ".join(sorted(states(acc))) + "]"
    names = actions(acc)
    if names:
        line += " actions: " + ", ".join(names)
    lines = [line.replace("\n", "\\n")]
    if acc.getRoleName() != "menu bar":
        for child in children(acc):
            lines += describe(child, depth + 1)
    else:
        lines += ["  " * (depth + 1) + f"({acc.childCount} menus: " + ", ".join(c.name for c in children(acc)) + ")"]
    return lines


def expect(what, actual, wanted):
    if actual != wanted:
        raise Failure(f"{what}: got {actual!r}, expected {wanted!r}")


def read_question_screen(view, number, count, heading, text, choices):
    """Checks the question screen and returns the file number its heading shows."""
    wait_for(f"question {number}", lambda: view.name == f"問題{number}（全{count}問）")
    items = children(view)
    roles = [c.getRoleName() for c in items]
    expect("roles", roles, ["label", "heading", "label"] + ["radio button"] * len(choices) + ["push button"])
    expect("progress", items[0].name, f"問題{number}（全{count}問）")
    # Every item has a place from the first time a reader asks: the bridge keeps that first answer.
    for item in items:
        extents = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width <= 0 or extents.height <= 0:
            raise Failure(f"{item.getRoleName()} '{item.name}' has no size: {extents}")
    match = re.fullmatch(re.escape(heading) + r" \[(\d+)\]", items[1].name)
    if not match:
        raise Failure(f"heading: got {items[1].name!r}, expected {heading!r} and a file number")
    expect("question text", items[2].name, text)
    expect("choices", [c.name for c in items[3:-1]], choices)
    for choice in items[3:-1]:
        if "checked" in states(choice):
            raise Failure(f"choice '{choice.name}' checked before any answer")
        expect(f"actions of '{choice.name}'", actions(choice), ["Press"])
    button = items[-1]
    expect("button", button.name, "次の質問へ" if number < count else "結果を表示する")
    if "showing" in states(button) or "enabled" in states(button):
        raise Failure("the button is offered before the question is answered")
    return int(match.group(1))


def saw(kind, role, name):
    return any(e[0].startswith(kind) and e[1] == role and e[2] == name for e in events)


def play(question_path, dump_path):
    heading, text, choices = read_question(question_path)
    dump = []

    view = find_game()
    # Listen only once the game is on the bus: Qt's bridge learns of listeners from the registry's
    # signals, and misses those sent while it is still starting, so the game would never send the
    # events they ask for.
    for kind in ("focus:", "object:state-changed:checked", "object:state-changed:focused",
                 "object:property-change:accessible-name", "object:children-changed"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    wait_for("the title screen", lambda: view.name == "カナリエ" and view.childCount == 2)
    title, start = children(view)
    expect("title", (title.getRoleName(), title.name), ("label", "カナリエ"))
    expect("start", (start.getRoleName(), start.name), ("push button", "スタート"))
    wait_for("the Start button focused and enabled", lambda: {"focused", "enabled"} <= states(start))
    expect("start actions", actions(start), ["Press"])
    dump += ["Title screen:"] + describe(view.parent)

    do_action(start, "Press")
    count = 3
    first = read_question_screen(view, 1, count, heading, text, choices)
    dump += ["", "Question screen:"] + describe(view)

    # Answer with the second choice's action: it is checked, and the reader heard of it.
    answer = children(view)[4]
    do_action(answer, "Press")
    wait_for("the answer checked", lambda: "checked" in states(children(view)[4]))
    wait_for("the checked event", lambda: saw("object:state-changed:checked", "radio button", choices[1]))
    button = children(view)[-1]
    wait_for("the button offered", lambda: {"showing", "enabled"} <= states(children(view)[-1]))
    dump += ["", "After answering with the second choice:"] + describe(view)

    do_action(button, "Press")
    second = read_question_screen(view, 2, count, heading, text, choices)
    if second == first:
        raise Failure(f"the second question shows file {second} again")
    wait_for("the new question's name change",
             lambda: saw("object:property-change:accessible-name", "filler", f"問題2（全{count}問）"))
    wait_for("the new heading's name change",
             lambda: saw("object:property-change:accessible-name", "heading", f"{heading} [{second}]"))
    print(f"screen reader: read question 1 (file {first}), answered, went on to question 2 (file {second})")

    if dump_path:
        dump += ["", "Events heard, in order (type, source role, source name, detail1):"]
        dump += [f"  {event}" for event in events]
        with open(dump_path, "w", encoding="utf-8") as f:
            f.write("\n".join(dump) + "\n")


def main():
    if len(sys.argv) not in (2, 4) or (len(sys.argv) == 4 and sys.argv[2] != "--dump"):
        print(__doc__)
        return 2
    try:
        play(sys.argv[1], sys.argv[3] if len(sys.argv) == 4 else None)
    except Failure as failure:
        print(f"FAIL: {failure}")
        print("events seen:")
        for event in events:
            print("  ", event)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
