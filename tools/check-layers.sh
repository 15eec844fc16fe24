#!/usr/bin/env bash
# Checks that the layers of src/ point down (see src/CMakeLists.txt):
# - every include names its folder ("fees/Sk.h"), never a path going up ("../");
# - the databases' own client libraries are reached only in the engine
#   (src/platform/engine), and the program, the set-up tool and the
#   benchmarks include nothing of the engine but its face (Engine.h);
# - the build's guard is in place: a templates file that includes the frame
#   (app/) does not compile, while its include of the session below it does;
#   nor does a file of the dataset library that includes the engine above it.
# Usage: tools/check-layers.sh <build folder>
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if grep -rnE '#include *"\.\./' src; then
  echo "layers: an include above climbs out of its folder; name the folder instead" >&2
  exit 1
fi

if grep -rnE '#include *[<"](sqlite3|libpq-fe)\.h' src db | grep -v '^src/platform/engine/'; then
  echo "layers: only the engine (src/platform/engine) uses the databases' own client libraries" >&2
  exit 1
fi

if grep -rnE '#include *"platform/engine/' src db bench | grep -v '^src/platform/engine/' \
    | grep -v '"platform/engine/Engine\.h"'; then
  echo "layers: outside the engine only its face, platform/engine/Engine.h, is included" >&2
  exit 1
fi

out=$(LC_ALL=C cmake --build "$build" --target wygl_layer_probe 2>&1 || true)
if grep -q 'session/Session.h' <<<"$out" || ! grep -q 'error: app/Main.h' <<<"$out"; then
  echo "$out" >&2
  echo "layers: the include guard did not stop an include going up a layer" >&2
  exit 1
fi
out=$(LC_ALL=C cmake --build "$build" --target wygl_layer_probe_data 2>&1 || true)
if grep -q 'platform/data/Connection.h' <<<"$out" || ! grep -q 'error: platform/engine/Engine.h' <<<"$out"; then
  echo "$out" >&2
  echo "layers: the include guard did not keep the engine out of the dataset library" >&2
  exit 1
fi
echo "layers: every include points down"
