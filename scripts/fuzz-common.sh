# Shared by the fuzz scripts: builds a libFuzzer target with clang (AddressSanitizer, UBSan)
# from one fuzz source and every engine source (window code excluded; unused code is dropped at
# link time). Objects are kept in $out/obj and rebuilt when their source or any header is newer.
#   vp_build_fuzzer <repository root> <output folder> <fuzz source> <program path>

vp_build_fuzzer() {
    local root="$1" out="$2" src="$3" program="$4"
    local engine=() d
    for d in platform core scenery mainwindow charts chartdesign flightplan output weather simlink packages; do
        [ -d "$root/$d" ] && engine+=("$d")
    done
    local sources=()
    mapfile -t sources < <(cd "$root" && find "${engine[@]}" -name '*.cpp' -not -path '*/ui/*' | sed "s|^|$root/|" | sort)
    local flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
                 -fno-sanitize-recover=undefined -ffunction-sections -fdata-sections -I"$root")
    mkdir -p "$out/obj"
    local newest_header
    newest_header="$(cd "$root" && find "${engine[@]}" fuzz -name '*.h' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-)"
    local objects=() f
    for f in "${sources[@]}" "$src"; do
        objects+=("$out/obj/$(echo "$f" | md5sum | cut -c1-12).o")
    done
    printf '%s\n' "${sources[@]}" "$src" | xargs -P "${VP_FUZZ_JOBS:-3}" -I{} sh -c \
        'f="{}"; o="$0/obj/$(echo "$f" | md5sum | cut -c1-12).o"; { [ "$o" -nt "$f" ] && [ "$o" -nt "$1" ]; } || { shift; clang++ "$@" -c "$f" -o "$o"; }' \
        "$out" "$root/$newest_header" "${flags[@]}"
    clang++ -fsanitize=fuzzer,address,undefined -Wl,--gc-sections "${objects[@]}" -o "$program"
}
