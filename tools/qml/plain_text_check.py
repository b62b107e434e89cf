#!/usr/bin/env python3
"""Every text item in the client's QML says how its text is read.

A Text, Label, TextEdit or TextArea reads its text as markup unless told otherwise (Text's
default is AutoText), and markup loads images: a name from a profile or a core message shown
that way can make the client fetch a remote or local resource. So each such item either
declares `textFormat`, or binds `text` to a string literal. A format other than plain text
must say why on its own line with a `// markup:` note (e.g. text escaped before it is styled).
Types built on these (AppText, TooltipText, ...) are covered by their own file's root item.

Usage: plain_text_check.py ROOT [folder ...]   (folders relative to ROOT; default app/)
"""
import os
import re
import sys

CHECKED = {"Text", "Label", "TextEdit", "TextArea"}
PLAIN = re.compile(r"^\s*(Text|TextEdit)\.PlainText\s*$")
LITERAL = re.compile(r'^\s*(qsTr\s*\(\s*)?"(?:[^"\\]|\\.)*"\s*\)?\s*$')


def strip(source):
    """Source with comments and string contents blanked, offsets and lines kept."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", source[i:j]))
            i = j
        elif c in "\"'`":
            j = i + 1
            while j < n and source[j] != c:
                j += 2 if source[j] == "\\" else 1
            out.append(c + re.sub(r"[^\n]", " ", source[i + 1:j]) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


OBJECT = re.compile(r"(?:(?<=[\s{;:])|^)((?:[A-Za-z_]\w*\.)?[A-Z]\w*)\s*\{", re.M)


def objects(clean):
    """(type, start of body, end of body) of every object declaration."""
    found = []
    for m in OBJECT.finditer(clean):
        depth, i = 1, m.end()
        while i < len(clean) and depth:
            depth += {"{": 1, "}": -1}.get(clean[i], 0)
            i += 1
        found.append((m.group(1), m.end(), i - 1))
    return found


def own_body(text, clean, start, end):
    """`text` over the body, with nested objects' contents blanked: the object's own properties."""
    out, depth = [], 0
    for t, c in zip(text[start:end], clean[start:end]):
        if c == "{":
            depth += 1
        out.append(t if depth == 0 or t == "\n" else " ")
        if c == "}":
            depth -= 1
    return "".join(out)


def binding(body, raw_body, name):
    """The raw text of `name: ...` up to its statement's end in an object's own body, or None."""
    m = re.search(r"(?:^|[\s;])" + re.escape(name) + r"\s*:", body)
    if not m:
        return None
    ends = [i for i in (body.find("\n", m.end()), body.find(";", m.end())) if i >= 0]
    return raw_body[m.end():min(ends) if ends else len(body)]


def check_file(path, rel):
    with open(path, encoding="utf-8") as fh:
        source = fh.read()
    clean = strip(source)
    problems = []
    for kind, start, end in objects(clean):
        body = own_body(clean, clean, start, end)
        raw = own_body(source, clean, start, end)
        line = source.count("\n", 0, start) + 1
        fmt = binding(body, raw, "textFormat")
        if fmt is not None:
            value = fmt.split("//")[0]
            if not PLAIN.match(value) and "// markup:" not in fmt:
                problems.append(f"{rel}:{line}: {kind} declares textFormat {value.strip()} "
                                "without a '// markup:' note saying why it is safe")
            continue
        if kind.split(".")[-1] not in CHECKED:
            continue
        text = binding(body, raw, "text")
        if text is None or LITERAL.match(text.split("//")[0]):
            continue
        problems.append(f"{rel}:{line}: {kind} binds text without textFormat: Text.PlainText")
    return problems


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    folders = argv[2:] or ["app"]
    problems = []
    for folder in folders:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith(".qml"):
                    path = os.path.join(base, name)
                    problems += check_file(path, os.path.relpath(path, root))
    for p in sorted(problems):
        print(p)
    if problems:
        print(f"plain text: {len(problems)} text items above may read outside text as markup")
        return 1
    print("plain text: every text item reads its text as plain text or says why not")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
