#!/usr/bin/env bash
# Fails when a folder of src includes a header it may not reach. The rule, for every #include "a/b.h" whose
# path names a folder (a header of the file's own folder, written without one, is always allowed):
# - a screen folder (below) includes only the shared layers: src/billing, src/core, src/platform and the
#   report frame and layouts (src/reports/frame, src/reports/layouts), never another screen folder;
# - the report frame (src/reports/frame), shared by the screens of reports, includes only itself,
#   src/billing, src/reports/layouts, src/core and src/platform, never a screen folder;
# - src/billing includes only src/billing, src/core and src/platform;
# - the report layouts (src/reports/layouts) include only themselves, src/core and src/platform;
# - src/core includes only src/core and src/platform;
# - src/platform includes only src/platform.
# So a shared layer never reaches up into a screen or the report frame.
# The folder to check is the project's src, or the one given as the first argument.
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/../src}" && pwd)
screens=(sale purchase wholesale accounts masters gst shell legacy/sale legacy/purchase legacy/wholesale
  reports/stock reports/ledgers)
status=0

# check FOLDER ALLOWED-PATTERN WHAT: every include of a header in another folder, from the files under
# src/FOLDER, must match the pattern; WHAT says what a refused include reaches.
check() {
  local folder=$1 allowed=$2 what=$3
  [ -d "$src/$folder" ] || return 0
  while IFS= read -r hit; do
    file=${hit%%:*}
    [[ $hit =~ include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    [[ $target == */* ]] || continue          # a header of the folder itself
    [[ $target =~ $allowed ]] && continue
    echo "${file#$src/}: includes $target, $what"
    status=1
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$src/$folder" --include=*.h --include=*.cpp || true)
}

for folder in "${screens[@]}"; do
  check "$folder" '^(billing|core|platform|reports/frame|reports/layouts)/' "from another screen folder"
done
check reports/frame '^(reports/frame|billing|reports/layouts|core|platform)/' \
  "outside the shared layers (the report frame may include billing, reports/layouts, core and platform)"
check billing '^(billing|core|platform)/' "above the shared billing layer (it may include billing, core and platform)"
check reports/layouts '^(reports/layouts|core|platform)/' \
  "above the report layouts (they may include core and platform)"
check core '^(core|platform)/' "above the core layer (it may include core and platform)"
check platform '^platform/' "above the platform layer (it may include platform only)"
exit $status
