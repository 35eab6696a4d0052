#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
build="${VP_BUILD_DIR:-$PWD/build}"
cd "$build"
# Every test once: the one-test entries (label "alone") are for running a test by name. Two
# entries more than the cores: some of the time an entry waits (on a window manager, on the
# program's own pauses, on a child process), and the others use its core meanwhile (measured on
# two cores: about a seventh off the test time against one entry a core).
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(($(nproc) + 2))" --timeout 600 -LE '^alone$'
