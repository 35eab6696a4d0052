#!/usr/bin/env bash
# Configures and builds into build/ (or $VP_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VP_BUILD_DIR:-$root/build}"
# Configure only a new build folder: afterwards ninja itself re-runs cmake when a CMake file
# changed or a source folder gained or lost a file.
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
jobs=$(nproc)
cmake --build "$build" -j "$jobs"
