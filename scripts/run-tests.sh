#!/usr/bin/env bash
# Runs every test under a virtual display with Mesa's OpenGL; CTest's summary is the last thing printed.
set -euo pipefail
build=${1:-build}
bash "$(dirname "$0")/check-tree.sh" "$build"
export QSG_RHI_BACKEND=opengl
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
jobs=$(nproc)
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs"
