#!/usr/bin/env bash
# check_one_definition.sh <static library>...: fails when one external symbol is defined in
# more than one object file of the libraries given. With static libraries the linker takes
# whichever definition it meets first and never reports the other, so two definitions of one
# name are a fault even while they agree. Weak definitions (inline functions, templates) and
# local symbols are not counted.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 <static library>..." >&2; exit 2; }
for lib in "$@"; do
    [ -f "$lib" ] || { echo "no such library: $lib" >&2; exit 2; }
done
# nm -A gives "library:object:address type symbol"; kept: symbol and "library:object" of every
# strong external definition.
duplicates=$(nm -A -g --defined-only "$@" 2>/dev/null |
    awk 'NF == 3 && $2 ~ /^[TDBRG]$/ { sub(/:[0-9a-f]+$/, "", $1); print $3, $1 }' |
    sort | awk '
        $1 == last { if (!shown) print "  " last ":\n    " where; print "    " $2; shown = 1; next }
        { last = $1; where = $2; shown = 0 }')
if [ -n "$duplicates" ]; then
    echo "External symbols defined more than once (demangle with c++filt):"
    echo "$duplicates"
    exit 1
fi
echo "$# libraries: every external symbol has one definition"
