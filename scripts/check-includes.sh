#!/usr/bin/env bash
# Fails when a screen folder includes another screen folder. Screen folders may include only the
# shared layers: src/billing, src/core, src/platform and the report frame and layouts.
set -euo pipefail
src=$(cd "$(dirname "$0")/../src" && pwd)
screens=(sale purchase wholesale accounts masters gst shell legacy/sale legacy/purchase legacy/wholesale
  reports/stock reports/ledgers)
allowed='^(billing|core|platform|reports/frame|reports/layouts)/'
status=0
for folder in "${screens[@]}"; do
  [ -d "$src/$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$hit")
    [[ $target == */* ]] || continue          # a header of the folder itself
    [[ $target =~ $allowed ]] && continue
    echo "${file#$src/}: includes $target, from another screen folder"
    status=1
  done < <(grep -rHE '^#include "[^"]+"' "$src/$folder" --include=*.h --include=*.cpp || true)
done
exit $status
