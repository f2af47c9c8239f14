#!/usr/bin/env bash
# The include check on a small source tree, one include at a time: what each folder may reach and what it
# may not. Fails when the check lets a refused include pass or refuses an allowed one.
set -uo pipefail
check=$(cd "$(dirname "$0")/../../scripts" && pwd)/check-includes.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0

# folder  included header  expected (ok: allowed, refused: the check fails)
while read -r folder header expected; do
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$folder"
  printf '#include "%s"\n' "$header" >"$tree/$folder/file.cpp"
  if bash "$check" "$tree" >/dev/null; then got=ok; else got=refused; fi
  if [ "$got" != "$expected" ]; then
    echo "src/$folder including $header: $got, expected $expected"
    failed=1
  fi
done <<'CASES'
reports/frame    core/dates.h                ok
reports/frame    platform/ui/msgbox.h        ok
reports/frame    reports/layouts/layouts.h   ok
reports/frame    billing/billbook.h          ok
reports/frame    reports/frame/frame.h       ok
reports/frame    sale/frmretailsale_1.h      refused
reports/frame    reports/stock/form30.h      refused
reports/frame    reports/ledgers/ledger.h    refused
reports/layouts  platform/report/report.h    ok
reports/layouts  core/sql.h                  ok
reports/layouts  reports/frame/frame.h       refused
reports/layouts  billing/billbook.h          refused
reports/layouts  gst/frmtax.h                refused
sale             reports/frame/frame.h       ok
sale             reports/layouts/layouts.h   ok
sale             purchase/store.h            refused
billing          reports/frame/frame.h       refused
CASES
exit $failed
