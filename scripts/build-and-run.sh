#!/usr/bin/env bash
# Builds everything and starts Lindmarrow with a new project for Piotr Andrzej Nowak of the
# bundled sample family.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/windows/lindmarrow NEWPROJECT GEDCOM "$PWD/samples/nowakowie.ged" @I1@
