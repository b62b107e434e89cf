#!/usr/bin/env python3
"""Every header that moc reads and that has a source beside it: that source ends by including the
header's moc output ("moc_<name>.cpp").

The moc output then compiles inside the source's unity batch, which has already parsed what it
needs; left to the target's one mocs_compilation.cpp, it parses every moc'd header of the target
and Qt's headers again, a unit of its own for each library.

  moc_includes.py ROOT          lists the sources that lack the include, exits 1 if any does
  moc_includes.py ROOT --fix    appends it where it lacks
"""
import os
import re
import sys

FOLDERS = ["app", "plugins", "platform", "linux", "penwright", "quor_api", "core_standin",
           "gateway_standin"]
MOC_MACRO = re.compile(r"^\s*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)\b", re.M)


def lacking(root):
    for top in FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(".h"):
                    continue
                source = os.path.join(folder, name[:-2] + ".cpp")
                if not os.path.exists(source):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8") as fh:
                    if not MOC_MACRO.search(fh.read()):
                        continue
                line = f'#include "moc_{name[:-2]}.cpp"'
                with open(source, encoding="utf-8") as fh:
                    text = fh.read()
                if line not in text:
                    yield source, text, line


def main(argv):
    root, fix = argv[1], "--fix" in argv[2:]
    missing = []
    for source, text, line in lacking(root):
        rel = os.path.relpath(source, root)
        if fix:
            with open(source, "w", encoding="utf-8") as fh:
                fh.write(text.rstrip("\n") + "\n\n" + line + "\n")
        missing.append(rel)
    if fix:
        print(f"moc includes: appended to {len(missing)} sources")
        return 0
    for rel in missing:
        print(f'{rel}: ends without the moc output of its header (run: {argv[0]} . --fix)')
    if missing:
        return 1
    print("moc includes: every moc'd header's source compiles its moc output")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
