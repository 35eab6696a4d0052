#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs one or all of
# them for a bounded time each.
#   scripts/fuzz.sh <target|all> [seconds] [extra libFuzzer options...]
# Targets are the names of fuzz/<target>_fuzz.cpp. Each run starts from the stored corpus
# fuzz/corpus/<target> (read only); new inputs go to $out/corpus/<target> and crashes, hangs
# and oversized allocations to $out/crashes/<target>. Copy a reproducer into
# fuzz/corpus/<target> once its fault is mended: the replay tests then keep it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh <target|all> [seconds] [libFuzzer options...]}"
seconds="${2:-60}"
shift $(( $# >= 2 ? 2 : 1 ))
out="${VP_FUZZ_DIR:-$root/build-fuzz}"

"$root/scripts/install-deps.sh" clang libclang-rt-14-dev >/dev/null
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$out/build.ninja" ]; then
    CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVP_BUILD_FUZZ=ON -DVP_BUILD_TESTS=OFF -DVP_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi

if [ "$target" = all ]; then
    mapfile -t targets < <(cd "$root/fuzz" && ls ./*_fuzz.cpp | sed 's|^\./||; s|_fuzz\.cpp$||')
else
    [ -f "$root/fuzz/${target}_fuzz.cpp" ] || { echo "no fuzz target '$target'" >&2; exit 2; }
    targets=("$target")
fi
cmake --build "$out" -j "${VP_FUZZ_JOBS:-$(nproc)}" $(printf -- '--target fuzz_%s ' "${targets[@]}")

# Targets whose readers take a path write each input to a scratch folder: keep it in memory.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

status=0
for t in "${targets[@]}"; do
    mkdir -p "$out/corpus/$t" "$out/crashes/$t"
    echo "== $t: ${seconds} s"
    # A second per input at most, and no input may make a reader take more memory than a
    # file of at most 1 MB could describe.
    "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=1 -max_len=1048576 \
        -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 \
        -artifact_prefix="$out/crashes/$t/" "$@" "$out/corpus/$t" "$root/fuzz/corpus/$t" \
        || status=1
done
exit $status
