#!/usr/bin/env python3
"""Fails when a source includes a header of a higher level than its own.

Each level is its own static library and links only downward; this catches an upward include
before it turns into a link error or a hidden cycle. Levels are given by path prefix, the
longest prefix winning. Files outside every prefix (tests, tools, stand-ins) are not checked.
"""
import os
import re
import sys

# (prefix, level, library). Prefixes are relative to the checkout.
LEVELS = [
    ("platform/", 0, "platform"),
    ("app/record/", 1, "tw_kernel"),
    ("app/yaml/", 1, "tw_kernel"),
    ("app/text/", 1, "tw_kernel"),
    ("app/base/", 2, "tw_models"),
    ("app/models/", 2, "tw_models"),
    ("app/enum/", 2, "tw_models"),
    ("app/l10n/", 2, "tw_models"),
    ("app/common/", 3, "tw_common"),
    ("app/desktop/", 4, "tw_desktop"),
    ("plugins/", 4, "tw_plugins"),
    ("app/database/", 5, "tw_database"),
    ("app/core/", 5, "tw_core"),
    ("app/gateway/", 5, "tw_gateway"),
    ("app/providers/", 6, "tw_providers"),
    ("app/actions/", 7, "tw_actions"),
    # The toolkit needs only Qt, the platform layer and the value levels; its app-side part is
    # the view kit.
    ("app/ui/", 2.5, "tw_ui"),
    ("app/viewkit/", 8, "tw_viewkit"),
    ("app/manager/", 9, "tw_shell"),
    ("app/pages/", 9, "tw_shell"),
    ("app/shell/", 9, "tw_shell"),
    ("app/views/", 10, "tw_views"),
    ("app/features/", 10, "tw_views"),
]
# Libraries of one level that must not include each other either.
SIBLINGS_APART = {("tw_database", "tw_core"), ("tw_database", "tw_gateway"), ("tw_core", "tw_gateway")}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def level_of(path):
    best = None
    for prefix, level, lib in LEVELS:
        if path.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, level, lib)
    return best


def resolve(root, including, name):
    for base in (os.path.dirname(including), "", "app"):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = []
    for top in ("app", "platform", "plugins"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if not f.endswith((".h", ".cpp")):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, f), root)
                own = level_of(rel)
                if own is None:
                    continue
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
                    text = fh.read()
                for name in INCLUDE.findall(text):
                    target = resolve(root, rel, name)
                    if target is None:
                        continue
                    other = level_of(target)
                    if other is None:
                        continue
                    if other[1] > own[1] or (own[2], other[2]) in SIBLINGS_APART or (
                        other[2], own[2]) in SIBLINGS_APART:
                        faults.append(f"{rel}: includes {target} ({other[2]}, level {other[1]}) "
                                      f"from {own[2]}, level {own[1]}")
    for line in sorted(faults):
        print(line)
    if faults:
        print(f"{len(faults)} include(s) climb a level")
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
