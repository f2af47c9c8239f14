#!/usr/bin/env bash
# Makes the documentation's pictures from a sample shop in a data folder of its own:
#   scripts/pictures.sh main-window [SIGN_IN_FILE]   docs/main-window.png (and a picture of the sign-in
#                                     screen), on a virtual display
#   scripts/pictures.sh bills FOLDER  the wholesale GST bills as PDFs: gstbill_P.pdf, gstbill_L.pdf (the
#                                     wholesale screen) and gstbill.pdf (the earlier wholesale screen)
# A PDF page becomes a picture with: pdftoppm -png -r 70 -singlefile FILE.pdf FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANE_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" --target korvane_pictures >/dev/null
pictures=$build/scripts/pictures/korvane_pictures

case "${1:-}" in
  main-window)
    xvfb-run -a -s "-screen 0 1366x768x24" env QT_QPA_PLATFORM=xcb \
      "$pictures" main-window "$root/docs/main-window.png" ${2:+"$(realpath -m "$2")"}
    ;;
  bills)
    folder=${2:?give the folder for the PDFs}
    mkdir -p "$folder"
    QT_QPA_PLATFORM=offscreen "$pictures" wholesale-bills "$folder"
    QT_QPA_PLATFORM=offscreen "$pictures" earlier-wholesale-bill "$folder"
    ;;
  *)
    sed -n '2,8p' "$0" >&2
    exit 2
    ;;
esac
