#!/usr/bin/env bash
# Samples the program while the keys of one bench_busy figure are timed, and nothing else, then prints
# where that figure's time goes by function (children included).
# Usage: bench/profile.sh "wholesale: line save (More, Y)" [bench_busy options, e.g. --runs 10 --only wholesale]
set -euo pipefail
figure=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/ctl" "$work/ack"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} perf record -o "$work/perf.data" -F 4000 \
    --call-graph dwarf,32768 --delay=-1 --control "fifo:$work/ctl,$work/ack" \
    "$build/bench/busy/bench_busy" --profile "$figure" "$work/ctl,$work/ack" "$@" >"$work/bench.txt" 2>"$work/perf.txt"
grep -F "| $figure |" "$work/bench.txt" || true
perf report -i "$work/perf.data" --children --sort symbol -g none --percent-limit 1.5 --stdio 2>/dev/null |
    grep -v '^#' | grep -v '^$' | cut -c1-160
