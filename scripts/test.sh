#!/usr/bin/env bash
# Builds Korvane and runs every test headless. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
cd "$build"
# A sanitized build stops at the first memory fault or undefined behaviour; the leaks of the toolkit's own
# objects at the end of a test program are not reported.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
