#!/usr/bin/env bash
# The tree's own rules, before any test: every include points down a level, and every C++ file
# is formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/layers/check_layers.py .
format=${CLANG_FORMAT:-clang-format-16}
mapfile -t sources < <(git ls-files -co --exclude-standard '*.cpp' '*.h' | grep -v -E '^build' |
  while read -r f; do [ -f "$f" ] && echo "$f"; done)
if ! "$format" --dry-run --Werror "${sources[@]}" 2>/tmp/tarnwick-format.log; then
  head -40 /tmp/tarnwick-format.log
  echo "format: the files above differ from .clang-format (run: $format -i FILE)"
  exit 1
fi
echo "format: ${#sources[@]} files as .clang-format says"
