#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
(cd build && ctest --output-on-failure --parallel "$(nproc)")

# The genealogy and renderer tests once more under the address and undefined-behaviour
# sanitizers: the book tree keeps links into a database that is sorted and reloaded under it,
# and a book that fails unwinds through the renderer's drawing-state guards.
# At -O1 and without debug information: quicker to build, and fast enough to run.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS=-O1 -DLM_SANITIZE=ON
cmake --build build-sanitize --parallel "$(nproc)" --target genealogy_tests renderer_tests
(cd build-sanitize && ctest --output-on-failure --parallel 2 -R '^(genealogy|renderer)$')
