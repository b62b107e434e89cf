#!/usr/bin/env python3
"""Completes a copy of the build's .qmltypes files for qmllint.

Qt 6.4's type registrar writes an attached type, and a base class that lives in the same
namespace, by the name the header spells (ThemeAttached, ViewModel) instead of the qualified
name its Component carries (tw::ui::ThemeAttached), and it drops a base it cannot find at all
(QAbstractItemModel, which no Qt 6.4 module declares). qmllint then knows none of the inherited
members. This rewrites those names from the moc metatypes of the same build, in place.

Usage: complete_qmltypes.py QMLTYPES_DIR METATYPES_JSON...
"""
import glob
import json
import os
import re
import sys


def main():
    folder, metatypes = sys.argv[1], sys.argv[2:]
    supers = {}
    for path in metatypes:
        if os.path.getsize(path) == 0:
            continue
        for entry in json.load(open(path)):
            for c in entry.get("classes", []):
                if c.get("superClasses"):
                    supers[c["qualifiedClassName"]] = c["superClasses"][0]["name"]
    files = glob.glob(os.path.join(folder, "**", "*.qmltypes"), recursive=True)
    texts = {f: open(f).read() for f in files}
    known = set()
    for text in texts.values():
        known.update(re.findall(r'^        name: "([^"]+)"', text, re.M))

    def qualify(name, owner):
        # The innermost enclosing namespace of the owner that has the name wins.
        if name in known:
            return name
        scope = owner.split("::")[:-1]
        while scope:
            candidate = "::".join(scope) + "::" + name
            if candidate in known:
                return candidate
            scope.pop()
        return name

    def resolve_base(name, owner):
        # A base no module declares stands for its own nearest declared ancestor.
        base = qualify(name, owner)
        for _ in range(10):
            if base in known or base.startswith("Q"):
                break
            holder = next((k for k in supers if k == base or k.endswith("::" + base)), None)
            if not holder:
                break
            base = qualify(supers[holder], holder)
        return base

    extra = set()

    def fix(match):
        block = match.group(0)
        owner = re.search(r'^        name: "([^"]+)"', block, re.M).group(1)
        block = re.sub(r'(attachedType: ")([^"]+)(")',
                       lambda m: m.group(1) + qualify(m.group(2), owner) + m.group(3), block)
        if "prototype:" in block:
            block = re.sub(r'(        prototype: ")([^"]+)(")',
                           lambda m: m.group(1) + resolve_base(m.group(2), owner) + m.group(3),
                           block)
        elif owner in supers:
            base = resolve_base(supers[owner], owner)
            block = block.replace('        accessSemantics: "reference"\n',
                                  '        accessSemantics: "reference"\n'
                                  '        prototype: "%s"\n' % base, 1)
        return block

    for f, text in texts.items():
        text = re.sub(r"^    Component \{\n.*?^    \}\n", fix, text, flags=re.M | re.S)
        texts[f] = text
        for base in re.findall(r'prototype: "(QAbstract(?:Item|List)Model)"', text):
            if base not in known:
                extra.add(base)
    # Qt 6.4 declares these models to no module: an empty reference type stands in.
    if extra and files:
        # Into the toolkit's file, which every other module builds on.
        first = next((f for f in sorted(files) if os.sep + "Ui" + os.sep in f), sorted(files)[0])
        stub = "".join('    Component {\n        name: "%s"\n        accessSemantics: "reference"\n'
                       '        prototype: "QObject"\n    }\n' % name for name in sorted(extra))
        texts[first] = re.sub(r"\}\s*$", stub + "}\n", texts[first])
    for f, text in texts.items():
        open(f, "w").write(text)


if __name__ == "__main__":
    main()
