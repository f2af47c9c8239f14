#!/usr/bin/env bash
# Installs the Debian packages that Korvane needs to build, run and test.
# Quiet when everything is already there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl1-mesa-dev qt6-serialport-dev
  libsqlite3-dev libxlsxwriter-dev libfreexl-dev libsodium-dev zlib1g-dev
  libgtest-dev libgmock-dev
  poppler-utils unzip xvfb xauth fonts-dejavu-core fonts-liberation2
  python3-xlwt # writes the supplier bill workbooks the import bench reads
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Need root (or sudo) to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
