#!/usr/bin/env python3
"""The layer check on small trees made for each case: what it lets pass and what it stops."""
import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "layers"))
import check_layers  # noqa: E402

# Three levels and three features over a shared views library, as the build would write them:
# lines composes home. The views link the core and the desktop adapters, as the real ones do
# through the holders.
GRAPH = {
    "libraries": [
        {"name": "tw_kernel", "folders": ["app/record"], "links": []},
        {"name": "tw_models", "folders": ["app/models", "app/base"], "links": ["tw_kernel"]},
        {"name": "tw_desktop", "folders": ["app/desktop"], "links": ["tw_models"]},
        {"name": "tw_core", "folders": ["app/core"], "links": ["tw_models", "tw_desktop"]},
        {"name": "tw_providers", "folders": ["app/providers"], "links": ["tw_core"]},
        {"name": "tw_gateway", "folders": ["app/gateway"], "links": ["tw_models"]},
        {"name": "tw_views_shared", "folders": ["app/views/shared"], "links": ["tw_providers"]},
        {"name": "tw_views_home", "folders": ["app/views/home"], "links": ["tw_views_shared"]},
        {"name": "tw_views_lines", "folders": ["app/views/lines"],
         "links": ["tw_views_shared", "tw_views_home"], "composes": ["tw_views_home"]},
        {"name": "tw_views_shop", "folders": ["app/views/shop"], "links": ["tw_views_shared"]},
    ]
}

# A tree every rule holds for: each case adds one file (path, includes) to it.
CLEAN = {
    "app/record/field.h": [],
    "app/models/rule.h": ["record/field.h"],
    "app/base/text.cpp": ["base/text.h", "models/rule.h"],
    "app/base/text.h": [],
    "app/core/core.cpp": ["models/rule.h", "record/field.h", "core.h"],
    "app/core/core.h": [],
    "app/desktop/keys.h": [],
    "app/providers/holder.h": ["core/core.h", "desktop/keys.h"],
    "app/gateway/gateway.cpp": ["models/rule.h"],
    "app/views/shared/card.h": ["providers/holder.h"],
    "app/views/home/home.cpp": ["views/shared/card.h", "home.h"],
    "app/views/home/home.h": [],
    "app/views/lines/lines.cpp": ["views/shared/card.h"],
    "app/views/shop/shop.cpp": ["views/shared/card.h"],
    "app/views/lines/qml/LinesView.qml": ["Tarnwick.Views.Lines", "Tarnwick.Views.Home",
                                          "Tarnwick.Views.Shared"],
}

CASES = [
    # name, added file, its includes, graph change, the words the fault must carry (None: passes)
    ("a downward include passes", "app/core/more.cpp", ["record/field.h"], None, None),
    ("an upward include fails", "app/models/climb.cpp", ["core/core.h"], None,
     "which tw_models does not link"),
    ("a sibling of the same level fails", "app/gateway/peek.cpp", ["core/core.h"], None,
     "which tw_gateway does not link"),
    ("a folder no library claims fails", "app/stray/thing.cpp", [], None,
     "app/stray/: a source folder that no library claims"),
    ("a nested folder of a library is claimed", "app/core/desktop/probe.cpp", ["core/core.h"],
     None, None),
    ("a feature including another fails even where linked", "app/views/lines/peek.cpp",
     ["views/home/home.h"], None, "the feature lines includes app/views/home/home.h"),
    ("the shared views including a feature fail", "app/views/shared/peek.cpp",
     ["views/home/home.h"], None, "the shared views include app/views/home/home.h"),
    ("a bare name from another folder fails", "app/views/lines/bare.cpp", ["card.h"], None,
     "includes card.h by its bare name, but it lies in app/views/shared/"),
    ("a bare name beside the file passes", "app/views/home/more.cpp", ["home.h"], None, None),
    ("a link cycle fails", "app/record/more.h", [],
     ("tw_kernel", "tw_core"), "link cycle: "),
    ("a feature linking one it does not compose fails", "app/views/shop/more.cpp", [],
     ("tw_views_shop", "tw_views_home"),
     "tw_views_shop: links the feature home without composing it"),
    ("the shared views linking a feature fail", "app/views/shared/more.cpp", [],
     ("tw_views_shared", "tw_views_shop"), "the shared views link the feature shop"),
    ("a feature's QML importing a feature it does not compose fails",
     "app/views/home/qml/HomeView.qml", ["Tarnwick.Views.Lines"], None,
     "imports Tarnwick.Views.Lines, the feature lines, which tw_views_home does not compose"),
    ("a QML import of the old whole views module fails", "app/views/shop/qml/ShopView.qml",
     ["Tarnwick.Views"], None, "imports Tarnwick.Views, which is no module"),
    ("a view including the core fails even where linked", "app/views/home/peek.cpp",
     ["core/core.h"], None, "a view includes app/core/core.h of the core"),
    ("the shared views including a desktop adapter fail", "app/views/shared/keys.cpp",
     ["desktop/keys.h"], None, "a view includes app/desktop/keys.h of a desktop adapter"),
    ("a view reaching the core through a holder passes", "app/views/shop/holder.cpp",
     ["providers/holder.h"], None, None),
    ("a feature's QML importing the kit and the shared views passes",
     "app/views/shop/qml/ShopBody.qml", ["QtQuick", "Tarnwick.Ui", "Tarnwick.Views.Shared"], None,
     None),
]


def make_tree(root, files):
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as fh:
            if path.endswith(".qml"):  # its imports
                fh.write("".join(f"import {name}\n" for name in includes) + "Item {}\n")
            else:
                fh.write("".join(f'#include "{name}"\n' for name in includes))


class LayerCheck(unittest.TestCase):
    def run_check(self, files, graph):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, files)
            path = os.path.join(root, "layers.json")
            with open(path, "w", encoding="utf-8") as fh:
                json.dump(graph, fh)
            out = io.StringIO()
            with redirect_stdout(out):
                code = check_layers.main([root, path])
            return code, out.getvalue()

    def test_the_clean_tree_passes(self):
        code, out = self.run_check(CLEAN, GRAPH)
        self.assertEqual(code, 0, out)

    def test_each_case(self):
        for name, path, includes, extra_link, fault in CASES:
            with self.subTest(name):
                graph = json.loads(json.dumps(GRAPH))
                if extra_link:
                    lib, dep = extra_link
                    next(l for l in graph["libraries"] if l["name"] == lib)["links"].append(dep)
                code, out = self.run_check({**CLEAN, path: includes}, graph)
                if fault is None:
                    self.assertEqual(code, 0, out)
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(fault, out)

    def test_the_table_gives_each_library_one_above_what_it_links(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "layers.json")
            with open(path, "w", encoding="utf-8") as fh:
                json.dump(GRAPH, fh)
            out = io.StringIO()
            with redirect_stdout(out):
                check_layers.main(["--table", root, path])
        lines = out.getvalue().splitlines()
        self.assertEqual(lines[0], "0 | tw_kernel | app/record")
        self.assertEqual(lines[1], "1 | tw_models | app/models, app/base")
        self.assertEqual(lines[-1], "7 | tw_views_lines | app/views/lines")

    def test_a_missing_graph_fails_with_its_reason(self):
        out = io.StringIO()
        with redirect_stdout(out):
            code = check_layers.main([".", "/nonexistent/layers.json"])
        self.assertEqual(code, 1)
        self.assertIn("the build writes it", out.getvalue())


if __name__ == "__main__":
    unittest.main(verbosity=2)
