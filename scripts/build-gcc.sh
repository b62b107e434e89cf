#!/usr/bin/env bash
# Builds the whole tree with gcc in its own folder and runs every test there, so the code
# keeps compiling with both compilers. Usage: bash scripts/build-gcc.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${1:-build-gcc}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
cmake --build "$build"
bash scripts/run-tests.sh "$build"
