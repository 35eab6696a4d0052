#!/usr/bin/env bash
# Builds one weather-file fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) and runs it
# for a bounded time. Not part of the build or the tests.
#   scripts/fuzz-weather.sh <wx_file|situation_file|station_positions|station_names> [seconds] [extra libFuzzer options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?which target: wx_file, situation_file, station_positions or station_names}"
shift
seconds="${1:-120}"
shift || true
src="$root/fuzz/${target}_fuzz.cpp"
[ -f "$src" ] || { echo "no fuzz target $src" >&2; exit 2; }
out="${VP_FUZZ_DIR:-$root/build-fuzz}"
mkdir -p "$out/corpus-$target" "$out/crashes-$target"

source "$root/scripts/fuzz-common.sh"
vp_build_fuzzer "$root" "$out" "$src" "$out/${target}_fuzz"

cd "$out"
"./${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -artifact_prefix="$out/crashes-$target/" "$@" "corpus-$target"
