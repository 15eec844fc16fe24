#!/usr/bin/env bash
# Builds the test suite with the address and undefined-behaviour sanitizers
# into build-asan/ and runs it on SQLite (or on the server WYGL_TEST_CONN
# names). Any sanitizer report fails the run: errors are fatal, and a leak of
# the program's own fails too (tools/lsan.supp names the leaks that are Qt's).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1: quicker to build and run, the reports as readable.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS=$sanitizers" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers" >/dev/null
# The tests only: not the benchmarks.
cmake --build build-asan -j"$(nproc)" --target test_suite
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
