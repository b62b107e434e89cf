#!/usr/bin/env python3
"""Checks the tree's shape against the layer graph the build writes (build/layers.json).

The graph is the one layer table: each library with its folders and the libraries it links,
as the CMake files say (cmake/TarnwickLayers.cmake writes it). The compiler already refuses an
include of a library that is not linked, since each library sees only its own include root and
those of what it links; this check says the same before a build and adds what a compiler cannot:

- every source folder below app/ belongs to a library (an unclaimed folder fails);
- no library links itself through others (a cycle fails);
- a source includes only its own library and what that library links, directly or not;
- a feature under app/views/ never includes another feature (app/views/shared is for both);
- no view includes the core (app/core/) or a desktop adapter (app/desktop/), even where its
  library links them: what a page needs of them comes through a port or a holder;
- a view feature's library links another feature only where it composes it (tw_view_feature's
  COMPOSES), and the shared views link none;
- a view feature's QML imports only its own module, the shared views' and those of the features
  it composes (Tarnwick.Views.<Name> of app/views/<name>/qml);
- a header is included by its bare name only from its own folder (a QML module's target sees
  every folder of its library, which would let a bare name reach past the rules above).

With --table it prints each library's level (one above the highest level it links) instead.
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
QML_IMPORT = re.compile(r'^\s*import\s+Tarnwick\.Views(?:\.(\w+))?\b', re.M)
VIEW_LIBRARY = "tw_views_"
SOURCE = (".h", ".cpp")
# Source folders below app/ that are checked for an owner.
CLAIMED_TOP = "app"
VIEWS = "app/views/"
SHARED_FEATURE = "shared"
# What a view reaches only through a port or a holder, by folder.
BELOW_VIEWS = {"app/core/": "the core", "app/desktop/": "a desktop adapter"}


def load_graph(path):
    with open(path, encoding="utf-8") as fh:
        data = json.load(fh)
    libs = {}
    for lib in data["libraries"]:
        libs[lib["name"]] = {"folders": [f.rstrip("/") for f in lib["folders"]],
                             "links": list(dict.fromkeys(lib["links"])),
                             "composes": list(lib.get("composes", []))}
    return libs


def find_cycles(libs):
    """Each cycle once, as a list of names, found by a depth-first walk."""
    cycles, state, stack = [], {}, []

    def walk(name):
        state[name] = "open"
        stack.append(name)
        for dep in libs[name]["links"]:
            if dep not in libs:
                continue
            if state.get(dep) == "open":
                cycles.append(stack[stack.index(dep):] + [dep])
            elif dep not in state:
                walk(dep)
        stack.pop()
        state[name] = "done"

    for name in sorted(libs):
        if name not in state:
            walk(name)
    return cycles


def closure(libs):
    reach = {}

    def visit(name, seen):
        for dep in libs[name]["links"]:
            if dep in libs and dep not in seen:
                seen.add(dep)
                visit(dep, seen)
        return seen

    for name in libs:
        reach[name] = visit(name, set())
    return reach


def levels(libs):
    memo = {}

    def level(name, path=()):
        if name in memo:
            return memo[name]
        if name in path:
            return 0
        deps = [d for d in libs[name]["links"] if d in libs]
        memo[name] = 1 + max((level(d, path + (name,)) for d in deps), default=-1)
        return memo[name]

    return {name: level(name) for name in libs}


class Owners:
    """The library that holds a path: the longest folder (or file) that contains it."""

    def __init__(self, libs):
        self.entries = sorted(((f, name) for name, lib in libs.items() for f in lib["folders"]),
                              key=lambda e: -len(e[0]))

    def of(self, path):
        for folder, name in self.entries:
            if path == folder or path.startswith(folder + "/"):
                return name
        return None


def resolve(root, including, name):
    for base in (os.path.dirname(including), "", "app"):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def feature_of(path):
    if not path.startswith(VIEWS):
        return None
    rest = path[len(VIEWS):]
    return rest.split("/", 1)[0] if "/" in rest else None


def module_name(feature):
    return "".join(word[:1].upper() + word[1:] for word in feature.split("_"))


def feature_library(libs, name):
    """The feature folder of a view feature's library (tw_views_home: home), else None."""
    if not name.startswith(VIEW_LIBRARY):
        return None
    for folder in libs[name]["folders"]:
        feature = feature_of(folder + "/")
        if feature:
            return feature
    return None


def check_view_links(libs):
    faults = []
    for name in sorted(libs):
        mine = feature_library(libs, name)
        if not mine:
            continue
        for dep in libs[name]["links"]:
            theirs = feature_library(libs, dep) if dep in libs else None
            if not theirs or theirs == SHARED_FEATURE:
                continue
            if mine == SHARED_FEATURE:
                faults.append(f"{name}: the shared views link the feature {theirs}")
            elif dep not in libs[name]["composes"]:
                faults.append(f"{name}: links the feature {theirs} without composing it "
                              f"(tw_view_feature({mine} COMPOSES {theirs}))")
    return faults


def check_qml_imports(root, libs):
    """Each feature's QML imports only the view modules its library may use."""
    faults = []
    by_module = {}
    for name in libs:
        feature = feature_library(libs, name)
        if feature:
            by_module[module_name(feature)] = (feature, name)
    for name in sorted(libs):
        mine = feature_library(libs, name)
        if not mine:
            continue
        allowed = {module_name(mine), module_name(SHARED_FEATURE)}
        allowed.update(module_name(feature_library(libs, dep)) for dep in libs[name]["composes"]
                       if dep in libs and feature_library(libs, dep))
        qml_dir = os.path.join(root, VIEWS, mine, "qml")
        if not os.path.isdir(qml_dir):
            continue
        for f in sorted(os.listdir(qml_dir)):
            if not f.endswith(".qml"):
                continue
            rel = os.path.join(VIEWS, mine, "qml", f)
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
                text = fh.read()
            for module in QML_IMPORT.findall(text):
                if not module:
                    faults.append(f"{rel}: imports Tarnwick.Views, which is no module (import "
                                  f"Tarnwick.Views.<Name> of what it uses)")
                elif module not in allowed:
                    what = (f"the feature {by_module[module][0]}" if module in by_module
                            else "a module no view library builds")
                    faults.append(f"{rel}: imports Tarnwick.Views.{module}, {what}, which "
                                  f"{name} does not compose")
    return faults


def sources_below(root, top):
    for dirpath, dirs, files in os.walk(os.path.join(root, top)):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for f in sorted(files):
            if f.endswith(SOURCE):
                yield os.path.relpath(os.path.join(dirpath, f), root)


def check(root, libs):
    faults = []
    for cycle in find_cycles(libs):
        faults.append("link cycle: " + " -> ".join(cycle))
    reach = closure(libs)
    owners = Owners(libs)
    faults.extend(check_view_links(libs))
    faults.extend(check_qml_imports(root, libs))

    files = set()
    for lib in libs.values():
        for folder in lib["folders"]:
            full = os.path.join(root, folder)
            if os.path.isfile(full):
                files.add(folder)
            elif os.path.isdir(full):
                files.update(sources_below(root, folder))
    unclaimed = set()
    for rel in sources_below(root, CLAIMED_TOP):
        if owners.of(rel) is None:
            unclaimed.add(os.path.dirname(rel))
    for folder in sorted(unclaimed):
        faults.append(f"{folder}/: a source folder that no library claims")

    by_name = {}
    for rel in files:
        by_name.setdefault(os.path.basename(rel), []).append(rel)
    for rel in sorted(files):
        own = owners.of(rel)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for name in INCLUDE.findall(text):
            target = resolve(root, rel, name)
            if target is None:
                elsewhere = by_name.get(name) if "/" not in name else None
                if elsewhere:
                    faults.append(f"{rel}: includes {name} by its bare name, but it lies in "
                                  f"{os.path.dirname(elsewhere[0])}/ (write its path)")
                continue
            other = owners.of(target)
            if other is None or other == own:
                pass
            elif other not in reach[own]:
                faults.append(f"{rel}: includes {target} of {other}, which {own} does not link")
            mine, theirs = feature_of(rel), feature_of(target)
            if mine and theirs and mine != theirs and SHARED_FEATURE not in (mine, theirs):
                faults.append(f"{rel}: the feature {mine} includes {target} of the feature "
                              f"{theirs} (shared pieces go to {VIEWS}{SHARED_FEATURE}/)")
            elif mine == SHARED_FEATURE and theirs and theirs != SHARED_FEATURE:
                faults.append(f"{rel}: the shared views include {target} of the feature {theirs}")
            if rel.startswith(VIEWS):
                for folder, what in BELOW_VIEWS.items():
                    if target.startswith(folder):
                        faults.append(f"{rel}: a view includes {target} of {what} (a page "
                                      f"reaches it through a port or a holder)")
    return faults


def table(libs):
    lv = levels(libs)
    rows = {}
    for name, level in lv.items():
        rows.setdefault(level, []).append(name)
    out = []
    for level in sorted(rows):
        names = sorted(rows[level])
        folders = [f for n in names for f in libs[n]["folders"]]
        out.append(f"{level} | {', '.join(names)} | {', '.join(folders)}")
    return out


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 2:
        print("usage: check_layers.py [--table] ROOT LAYERS_JSON", file=sys.stderr)
        return 2
    root, graph = os.path.abspath(args[0]), args[1]
    if not os.path.isfile(graph):
        print(f"layers: {graph} is missing (the build writes it when it configures)")
        return 1
    libs = load_graph(graph)
    if "--table" in argv:
        print("\n".join(table(libs)))
        return 0
    faults = check(root, libs)
    for line in faults:
        print(line)
    if faults:
        print(f"layers: {len(faults)} fault(s) in the tree's shape")
        return 1
    print(f"layers: {len(libs)} libraries, every include points down the links, no cycle, "
          "every folder claimed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
