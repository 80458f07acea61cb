#!/usr/bin/env bash
# Builds everything and opens the program on the bundled sample family.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ ! -x build/windows/lindmarrow ]; then
  echo "Built the libraries and tests. The program window is not built yet, so there is nothing to open."
  exit 0
fi
exec build/windows/lindmarrow
