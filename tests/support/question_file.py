"""What the screen-reader tests need of a question file: its heading, its question and its choices."""


def read_question(path):
    """The file as the game reads it: 0x1A ends it, lone backslash lines part its sections, at most
    seven choices are kept. The file must already be UTF-8 (the tests convert it)."""
    with open(path, encoding="utf-8") as f:
        text = f.read().split("\x1a")[0]
    sections = [[]]
    for line in text.replace("\r\n", "\n").split("\n"):
        if line == "\\" and len(sections) < 6:
            sections.append([])
        else:
            sections[-1].append(line)
    if len(sections) < 3:
        raise ValueError(f"{path}: not a question file")
    choices = [c for c in sections[2] if c][:7]
    return "".join(sections[0]), "".join(sections[1]), choices
