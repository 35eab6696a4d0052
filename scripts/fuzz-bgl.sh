#!/usr/bin/env bash
# Builds the scenery-file fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) and runs
# it for a bounded time. Not part of the build or the tests.
#   scripts/fuzz-bgl.sh [seconds] [extra libFuzzer options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-120}"
shift || true
out="${VP_FUZZ_DIR:-$root/build-fuzz}"
mkdir -p "$out/corpus" "$out/crashes"

source "$root/scripts/fuzz-common.sh"
vp_build_fuzzer "$root" "$out" "$root/fuzz/bgl_reader_fuzz.cpp" "$out/bgl_reader_fuzz"

# Seed corpus: builder-made sample files from the first build that has the bglbuild command.
if [ -z "$(ls -A "$out/corpus")" ]; then
    for build in ${VP_BUILD_DIR:-} "$root/build" "$root"/build-*; do
        if [ -x "$build/tools/bglbuild" ]; then
            "$build/tools/bglbuild" --samples "$out/corpus" >/dev/null
            break
        fi
    done
fi

cd "$out"
./bgl_reader_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -artifact_prefix="$out/crashes/" "$@" corpus
