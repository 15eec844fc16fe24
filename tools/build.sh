#!/usr/bin/env bash
# Configures and builds into build/: everything, or only the targets named
# (tools/run.sh builds just the program and the set-up tool).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" ${1+--target "$@"}
