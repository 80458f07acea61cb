#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need (root or sudo): openssl
# makes the certificates of the HTTPS tests, poppler-utils and qpdf inspect the written PDFs,
# the fonts are the faces the PDF facade draws with, qt6-translations-l10n puts Qt's own
# buttons and dialogs into the program's language.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libqpdf-dev qpdf libpugixml-dev zlib1g-dev
  libgtest-dev libgmock-dev
  poppler-utils openssl
  fonts-wine fonts-dejavu-core fonts-dejavu-extra fonts-comic-neue fonts-symbola
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
