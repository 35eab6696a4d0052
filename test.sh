#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
build="${VP_BUILD_DIR:-$PWD/build}"
cd "$build"
# Every test once: the one-test entries (label "alone") are for running a test by name.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 600 -LE '^alone$'
