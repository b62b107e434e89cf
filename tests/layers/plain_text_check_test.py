#!/usr/bin/env python3
"""The plain-text check on a small tree: which text items it names, and which it lets pass."""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "qml"))
import plain_text_check  # noqa: E402

# Each file: its text, and the lines the check must name (empty: it passes).
CASES = {
    # A toast's label bound to a core message, no format: markup would load an image.
    "app/shell/qml/Toast.qml": ("Item {\n  Text {\n    text: slot.message\n  }\n}\n", [2]),
    # A Label and a TextEdit, as an inline property value and nested deeper.
    "app/ui/qml/Row.qml": (
        "Item {\n  contentItem: Label { text: model.name }\n"
        "  Column {\n    TextEdit { text: root.body; readOnly: true }\n  }\n}\n", [2, 4]),
    # Plain formats declared, on the line or after a semicolon; a literal needs none.
    "app/views/home/qml/Fine.qml": (
        "Item {\n  Text {\n    text: vm.name\n    textFormat: Text.PlainText\n  }\n"
        "  Label { text: vm.title; textFormat: Text.PlainText }\n"
        "  TextEdit { textFormat: TextEdit.PlainText; text: vm.log }\n"
        "  Text { text: \"\\u26A0\"; color: \"red\" }\n"
        "  Text { text: qsTr(\"Close\") }\n}\n", []),
    # Rich text needs its note; a type built on Text is held to its format too.
    "app/views/home/qml/Rich.qml": (
        "Item {\n  AppText { text: vm.a; textFormat: Text.RichText }\n"
        "  AppText {\n    text: vm.b\n    textFormat: Text.StyledText // markup: escaped runs\n  }\n"
        "  Text {\n    text: vm.c\n    textFormat: Text.AutoText\n  }\n}\n", [2, 7]),
    # A format in a nested object does not count for its parent; braces in strings and
    # comments are no objects.
    "app/ui/qml/Nested.qml": (
        "Text {\n  text: root.value // { not an object\n"
        "  Item { property string s: \"Text {\"; Text { text: \"x\"; textFormat: Text.PlainText } }\n"
        "}\n", [1]),
}


class PlainTextCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for rel, (text, _) in CASES.items():
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as fh:
                fh.write(text)

    def tearDown(self):
        self.dir.cleanup()

    def test_names_each_text_item_that_may_read_markup(self):
        out = io.StringIO()
        with redirect_stdout(out):
            code = plain_text_check.main(["plain_text_check.py", self.root])
        self.assertEqual(code, 1)
        named = {}
        for line in out.getvalue().splitlines():
            if line.startswith("app/"):
                rel, number = line.split(":")[:2]
                named.setdefault(rel, []).append(int(number))
        for rel, (_, lines) in CASES.items():
            self.assertEqual(sorted(named.get(rel, [])), lines, rel)

    def test_a_tree_without_them_passes(self):
        for rel, (_, lines) in CASES.items():
            if lines:
                os.remove(os.path.join(self.root, rel))
        out = io.StringIO()
        with redirect_stdout(out):
            self.assertEqual(plain_text_check.main(["plain_text_check.py", self.root]), 0)


if __name__ == "__main__":
    unittest.main()
