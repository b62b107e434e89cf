#!/usr/bin/env python3
"""The moc include check on a small tree: which sources it names, and what --fix appends."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "build"))
import moc_includes  # noqa: E402

TREE = {
    # A moc'd header whose source lacks the include: the one the check names.
    "app/ui/panel.h": "class Panel : public QObject {\n  Q_OBJECT\n};\n",
    "app/ui/panel.cpp": '#include "ui/panel.h"\n',
    # One whose source has it already.
    "app/ui/badge.h": "struct Badge {\n  Q_GADGET\n};\n",
    "app/ui/badge.cpp": '#include "ui/badge.h"\n\n#include "moc_badge.cpp"\n',
    # No source beside it: its moc output stays with the target's own.
    "app/ui/kinds.h": "namespace kinds {\nQ_NAMESPACE\n}\n",
    # The macro only named in a comment: nothing for moc to read.
    "app/ui/plain.h": "// Not a Q_OBJECT: a plain struct.\nstruct Plain {};\n",
    "app/ui/plain.cpp": '#include "ui/plain.h"\n',
}


class MocIncludes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for rel, text in TREE.items():
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)

    def tearDown(self):
        self.dir.cleanup()

    def run_check(self, *flags):
        out = io.StringIO()
        with redirect_stdout(out):
            code = moc_includes.main(["moc_includes.py", self.root, *flags])
        return code, out.getvalue()

    def read(self, rel):
        with open(os.path.join(self.root, rel), encoding="utf-8") as fh:
            return fh.read()

    def test_names_only_the_source_that_lacks_the_include(self):
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual([line.split(":")[0] for line in out.splitlines()], ["app/ui/panel.cpp"])

    def test_fix_appends_once_and_the_check_then_holds(self):
        self.assertEqual(self.run_check("--fix")[0], 0)
        self.assertEqual(self.run_check("--fix")[0], 0)
        self.assertEqual(self.read("app/ui/panel.cpp"),
                         '#include "ui/panel.h"\n\n#include "moc_panel.cpp"\n')
        self.assertEqual(self.read("app/ui/plain.cpp"), TREE["app/ui/plain.cpp"])
        self.assertEqual(self.run_check()[0], 0)


if __name__ == "__main__":
    unittest.main()
