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

# The engine folders the reader draws on (window code excluded); unused code is dropped at
# link time.
engine=(platform core scenery mainwindow charts chartdesign flightplan output weather simlink packages)
mapfile -t sources < <(cd "$root" && find "${engine[@]}" -name '*.cpp' -not -path '*/ui/*' 2>/dev/null | sed "s|^|$root/|" | sort)
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -ffunction-sections -fdata-sections -I"$root")
mkdir -p "$out/obj"
# Objects are rebuilt when their source or any header is newer.
newest_header="$(cd "$root" && find "${engine[@]}" fuzz -name '*.h' -printf '%T@ %p\n' 2>/dev/null | sort -n | tail -1 | cut -d' ' -f2-)"
objects=()
for f in "${sources[@]}" "$root/fuzz/bgl_reader_fuzz.cpp"; do
    objects+=("$out/obj/$(echo "$f" | md5sum | cut -c1-12).o")
done
printf '%s\n' "${sources[@]}" "$root/fuzz/bgl_reader_fuzz.cpp" | xargs -P "${VP_FUZZ_JOBS:-3}" -I{} sh -c \
    'f="{}"; o="$0/obj/$(echo "$f" | md5sum | cut -c1-12).o"; { [ "$o" -nt "$f" ] && [ "$o" -nt "$1" ]; } || { shift; clang++ "$@" -c "$f" -o "$o"; }' \
    "$out" "$root/$newest_header" "${flags[@]}"
clang++ -fsanitize=fuzzer,address,undefined -Wl,--gc-sections "${objects[@]}" -o "$out/bgl_reader_fuzz"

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
