#!/usr/bin/env bash
# The README's entry point on a bare Debian machine: installs the listed packages (make among
# them), then runs make with the given targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec make "$@"
