#!/usr/bin/env bash
# Installs what is needed, builds, creates the embedded database on first use
# (folder run/, account admin / admin), puts the help file beside it and starts
# the program there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# Only what it runs: the tests and benchmarks are built by tools/test.sh.
bash tools/build.sh wygl wygl-setup
mkdir -p run
cd run
../build/db/wygl-setup --if-new
# The help file is read from the working folder, beside the database.
cp ../help/help.html .
exec ../build/src/wygl
