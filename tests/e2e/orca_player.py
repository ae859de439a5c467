#!/usr/bin/python3
"""Plays a whole test by keys alone while Debian's Orca speaks, and checks what a listener hears.

  orca_player.py --game EXE --folder GAME --question QUESTION_UTF8 --work DIR --order before|after

Runs inside the accessibility tests' own D-Bus session, with speech-dispatcher already listening at
$SPEECHD_ADDRESS. It starts Orca and the game in the given order, plays the title, three questions
(answers by Enter and by Space, the button by Tab and by the arrows), the result and the return to
the title, waiting after every key for what Orca must say. The transcript is Orca's debug log
("SPEECH OUTPUT" lines); the utterances speech-dispatcher wrote to its file must tell the same.
Exit 0 when every point holds, 1 with the failure and the transcript otherwise.
"""
import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from question_file import read_question  # noqa: E402

TIMEOUT = 30.0


class Failure(Exception):
    pass



class Transcript:
    """What Orca said, read from its debug log as it grows."""

    # "SPEECH OUTPUT: 'text'" and the voice's settings, to the end of the line; a text may run over
    # several lines.
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\{[^\n]*\})?\n", re.S)

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return [m.group(1) for m in self.SPOKEN.finditer(text)]

    def since_mark(self):
        return self.lines()[self.mark:]

    def set_mark(self):
        self.mark = len(self.lines())

    def wait_for(self, what, *phrases):
        """Waits until every phrase has been said since the mark, each in some utterance."""
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            said = self.since_mark()
            if all(any(p in line for line in said) for p in phrases):
                return said
            time.sleep(0.1)
        missing = [p for p in phrases if not any(p in line for line in self.since_mark())]
        raise Failure(f"{what}: Orca did not say {missing}; it said {self.since_mark()}")


# Debian's /usr/bin/orca, with the files it writes line-buffered: its debug log is the transcript, and
# it must be read while Orca runs.
LINE_BUFFERED_ORCA = """
import builtins
_open = builtins.open
def _line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _line_buffered
with _open("/usr/bin/orca", encoding="utf-8") as script:
    code = compile(script.read(), "/usr/bin/orca", "exec")
exec(code, {"__name__": "__main__"})
"""


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


class Player:
    def __init__(self, args):
        self.args = args
        self.heading, self.text, self.choices = read_question(args.question)
        self.transcript = Transcript(os.path.join(args.work, "orca-debug.out"))
        self.orca = None
        self.game = None
        self.window = None
        self.steps = []

    # The programs under test.
    def start_orca(self):
        log = open(os.path.join(self.args.work, "orca.out"), "w")
        command = [sys.executable, "-c", LINE_BUFFERED_ORCA, "--debug-file",
                   os.path.join(self.args.work, "orca-debug.out")]
        self.orca = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT)
        end = time.monotonic() + 60
        while time.monotonic() < end:
            if "Starting ATSPI registry" in open_text(os.path.join(self.args.work, "orca-debug.out")):
                return
            if self.orca.poll() is not None:
                raise Failure("Orca ended at start")
            time.sleep(0.1)
        raise Failure("Orca did not start")

    def start_game(self):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        log = open(os.path.join(self.args.work, "stderr.log"), "w")
        self.game = subprocess.Popen([self.args.game], cwd=self.args.folder, env=env, stdout=log,
                                     stderr=subprocess.STDOUT)
        out = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name", "カナリエ"],
                             capture_output=True, text=True).stdout.split()
        if not out:
            raise Failure("the game's window did not appear")
        self.window = out[0]
        xdotool("windowfocus", "--sync", self.window)

    def stop(self):
        for process in (self.game, self.orca):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()

    # The player's keys, each followed by what Orca must say.
    def key(self, name, what, *phrases):
        self.transcript.set_mark()
        xdotool("key", "--clearmodifiers", name)
        said = self.transcript.wait_for(what, *phrases)
        self.steps.append((name, what, said))
        return said

    def play(self):
        t = self.transcript
        if self.args.order == "before":
            self.start_orca()
            t.set_mark()
            self.start_game()
        else:
            self.start_game()
            t.set_mark()
            self.start_orca()
        # Focus from any start: the Start button, heard once with the game's name said once.
        said = t.wait_for("the title", "スタート")
        self.steps.append(("(start)", "the title", said))
        expect_not("the title", said, ["パネル"])
        if sum(line.count("カナリエ") for line in said) > 1:
            raise Failure(f"the title says カナリエ more than once: {said}")

        choices = self.choices
        n = len(choices)
        # Question 1: announced with its count of choices and the keys; answers by Enter.
        said = self.key("Return", "question 1", "問題1（全3問）", "選択肢は%dつです" % n, "上下の矢印キー")
        self.question_heard(said)
        self.key("Down", "the first choice", choices[0], "%dつのうち1番目" % n)
        self.key("Down", "the second choice", choices[1], "%dつのうち2番目" % n)
        self.key("Up", "the first choice again", choices[0])
        self.key("Return", "an answer by Enter", "「%s」を選びました" % choices[0], "「次の質問へ」ボタンが出ました")
        self.key("Tab", "the button by Tab", "次の質問へ")

        # Question 2: Escape drops the highlight, and the next Down is heard again; answer by Space;
        # the button by arrowing past the last choice.
        said = self.key("Return", "question 2", "問題2（全3問）", "選択肢は%dつです" % n)
        self.key("Down", "the first choice", choices[0])
        self.key("Escape", "Escape gives the focus back to the screen", "問題2（全3問）")
        self.key("Down", "the first choice after Escape", choices[0])
        self.key("space", "an answer by Space", "「%s」を選びました" % choices[0])
        for i in range(1, n):
            self.key("Down", "choice %d" % (i + 1), choices[i])
        self.key("Down", "the button past the last choice", "次の質問へ")

        # Question 3: Tab before an answer drops the highlight; the result button; the end.
        self.key("Return", "question 3", "問題3（全3問）")
        self.key("Down", "the first choice", choices[0])
        self.key("Tab", "Tab without an answer gives the focus back to the screen", "問題3（全3問）")
        self.key("Down", "the first choice after Tab", choices[0])
        self.key("Return", "the last answer", "「%s」を選びました" % choices[0], "「結果を表示する」ボタンが出ました")
        self.key("Tab", "the result button", "結果を表示する")
        self.key("Return", "the end of the test", "心理テストが終わりました", "結果の表示方法がすべてオフ",
                 "タイトルに戻りました", "スタート")

        everything = [line for step in self.steps for line in step[2]]
        # Symbols the canvas draws are not read out.
        expect_not("the whole test", everything, ["▼", "サンカク", "三角", "スラッシュ", "パネル"])
        self.check_utterances(everything)

    def question_heard(self, said):
        heading = self.heading
        joined = " ".join(said)
        if heading not in joined or self.text not in joined:
            raise Failure(f"the question's heading and text were not read: {said}")
        # A pause between the heading and the question: a full stop or a separate utterance.
        if heading + self.text in joined.replace(" ", ""):
            raise Failure(f"the heading runs into the question: {said}")

    def check_utterances(self, everything):
        path = os.path.join(self.args.work, "utterances.txt")
        heard = open_text(path)
        # speech-dispatcher spells out punctuation by Orca's level, so only plain words are looked for.
        for phrase in ("スタート", "全3問", "を選びました", "心理テストが終わりました", "タイトルに戻りました"):
            if phrase not in heard:
                raise Failure(f"speech-dispatcher's output has no '{phrase}'")

    def report(self):
        for key, what, said in self.steps:
            print(f"[{key}] {what}:")
            for line in said:
                print(f"    «{line}»")


def open_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def expect_not(what, said, phrases):
    for phrase in phrases:
        for line in said:
            if phrase in line:
                raise Failure(f"{what}: Orca said '{phrase}' in «{line}»")


def main():
    parser = argparse.ArgumentParser()
    for name in ("game", "folder", "question", "work"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--order", choices=("before", "after"), required=True)
    args = parser.parse_args()
    player = Player(args)
    try:
        player.play()
    except (Failure, subprocess.CalledProcessError) as failure:
        print(f"FAIL ({args.order}): {failure}")
        player.report()
        return 1
    finally:
        player.stop()
    print(f"Orca {args.order} the game: the whole test heard")
    player.report()
    return 0


if __name__ == "__main__":
    sys.exit(main())
