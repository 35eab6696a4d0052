#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test of every road of tests/app/hook_roads.cpp with the road's hook muted (counted
# but not run, see tools/testsupport/hook_tracer.h) and lists the roads whose test still passes:
# those tests do not see what their hook brings about. Slow (a whole program per road), so it is
# a developer's tool and not part of CI.
#
#   scripts/mute_each_road.sh [build-dir] [hook-regex]
#
# Needs the target test_app built (and builds hook_road_rows, which the test command does not).
# VP_MUTE_JOBS sets how many tests run at once (2). Writes results.tsv (result, hook, test) and a log per run into VP_MUTE_OUT
# (<build-dir>/mute_each_road); results: fails (the road sees the hook), survives (it does not), unreached (the test no
# longer calls the hook), unmutable (the hook's type has no default value to return), broken
# (the test fails with nothing muted).
set -uo pipefail

build=$(cd "${1:-build}" && pwd)
pattern=${2:-.}
jobs=${VP_MUTE_JOBS:-2}
out=${VP_MUTE_OUT:-$build/mute_each_road}
rm -rf "$out"
mkdir -p "$out/logs"

cmake --build "$build" --target hook_road_rows >/dev/null || exit 1
"$build/tests/hook_road_rows" | grep -E -- "^[^	]*(${pattern})[^	]*	" >"$out/rows.tsv" || true
if [ ! -s "$out/rows.tsv" ]; then
    echo "no road matches '$pattern'" >&2
    exit 1
fi

# A copy of the test program: the build may go on meanwhile.
cp "$build/tests/test_app" "$out/test_app"
export VP_MUTE_BUILD=$build VP_MUTE_OUT=$out
export QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$build/tests/fonts.conf

# run <log> <test> [hook]: the test alone, with the hook muted when one is given.
run() {
    local log=$1 test=$2 hook=${3:-}
    (cd "$VP_MUTE_BUILD/tests" &&
        VP_MUTE_HOOK=$hook timeout 600 "$VP_MUTE_OUT/test_app" --gtest_filter="$test" >"$log" 2>&1)
}
# A test must pass as it is before its roads are muted.
baseline() {
    local test=$1
    if run "$VP_MUTE_OUT/logs/baseline-$test.log" "$test"; then
        printf 'passes\t%s\n' "$test"
    else
        printf 'broken\t%s\n' "$test"
    fi
}
# mute <row number>: the row's test with its hook muted.
mute() {
    local row hook test log result
    row=$(sed -n "${1}p" "$VP_MUTE_OUT/rows.tsv")
    hook=${row%%	*}
    test=${row#*	}
    test=${test%%	*}
    if grep -qxF "broken	$test" "$VP_MUTE_OUT/baseline.tsv"; then
        printf 'broken\t%s\t%s\n' "$hook" "$test"
        return
    fi
    log=$VP_MUTE_OUT/logs/$1.log
    if run "$log" "$test" "$hook"; then result=survives; else result=fails; fi
    if grep -qF "[ mute ] $hook: cannot be muted" "$log"; then
        result=unmutable
    elif ! grep -qF "[ mute ] $hook: muted," "$log" || grep -qF "[ mute ] $hook: muted, 0 calls" "$log"; then
        result=unreached
    fi
    printf '%s\t%s\t%s\n' "$result" "$hook" "$test"
}
export -f run baseline mute

cut -f2 "$out/rows.tsv" | sort -u | xargs -P "$jobs" -I{} bash -c 'baseline "$@"' _ {} \
    >"$out/baseline.tsv"
seq 1 "$(wc -l <"$out/rows.tsv")" | xargs -P "$jobs" -I{} bash -c 'mute "$@"' _ {} |
    sort -k2 >"$out/results.tsv"

echo "$(wc -l <"$out/results.tsv") roads muted one at a time:"
cut -f1 "$out/results.tsv" | sort | uniq -c
if grep -qv '^fails	' "$out/results.tsv"; then
    echo "Roads whose test does not fail with the hook muted:"
    grep -v '^fails	' "$out/results.tsv"
    exit 1
fi
