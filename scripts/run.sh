#!/usr/bin/env bash
# Builds Korvane and starts it on its data folder ($KORVANE_HOME, else the standard one).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" --target korvane
exec "$build/src/app/korvane" "$@"
