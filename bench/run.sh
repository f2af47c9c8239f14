#!/usr/bin/env bash
# Builds the bench targets, builds (or reuses) the generated shops and runs every bench, printing each
# screen figure beside the bare statement for the same answer.
#
#   bench/run.sh              the busy shop (2 million sale lines), then the small one (200,000)
#   bench/run.sh busy         one shop only; extra arguments go to bench_busy (e.g. --runs 9)
#
# The shops are kept in $KORVANE_BENCH_SHOP (default build/bench/shops): generating the busy one takes a
# few minutes the first time, later runs copy it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$root/build}
export KORVANE_BUILD_DIR=$build
jobs=${BENCH_JOBS:-4}
"$root/scripts/build.sh" -j"$jobs" --target bench_busy bench_masters bench_platform_ui bench_platform_report \
  bench_purchase bench_ledgers bench_purchasetools >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
shops=${1:-busy small}
[ $# -gt 0 ] && shift
for shop in $shops; do
  echo "== the counter on the $shop shop (bench_busy) =="
  "$build/bench/busy/bench_busy" --shop "$shop" "$@"
  echo
done
if [ "$shops" = "busy small" ]; then
  echo "== year-end reports on the busy shop (bench_ledgers) =="
  "$build/bench/ledgers/bench_ledgers"
  echo
  echo "== a supplier's bill of 10,000 lines imported (bench_purchasetools) =="
  "$build/bench/purchasetools/bench_purchasetools"
  echo
  echo "== item master, 50,000 medicines (bench_masters) =="
  "$build/bench/masters/bench_masters"
  echo
  echo "== purchase store (bench_purchase) =="
  "$build/bench/purchase/bench_purchase"
  echo
  echo "== item list control (bench_platform_ui) =="
  "$build/bench/platform_ui/bench_platform_ui"
  echo
  echo "== report engine (bench_platform_report) =="
  "$build/bench/platform_report/bench_platform_report"
fi
