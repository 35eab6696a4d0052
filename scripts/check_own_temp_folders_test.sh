#!/usr/bin/env bash
# check_own_temp_folders_test.sh [source folder]: the temporary-folder check on a copy of the
# tests' sources, clean and with a fixed place in the temporary folder planted in each form it
# looks for (the system's temporary folder by std::filesystem, QDir or QStandardPaths, a path
# written out, one joined from pieces, one in a test's CMake file, an allowed text in another
# file). Each planted copy must fail naming the plant; the clean copy, and one whose fixed path
# is only in a comment, must pass.
set -euo pipefail
source_dir="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
check="$source_dir/scripts/check_own_temp_folders.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
(cd "$source_dir" && find tests tools fuzz -type f \( -name '*.cpp' -o -name '*.h' \
     -o -name 'CMakeLists.txt' -o -name '*.cmake' \) -print0 | tar -cf - --null -T -) |
    tar -xf - -C "$work/src"
"$check" "$work/src" >/dev/null || { echo "the clean sources fail the check"; exit 1; }

# plant <file> <after this line> <line to add> <text the check must name>
cases=(
    "tests/platform/printer_test.cpp|using testing::PdfPageCount;|const fs::path kShared = fs::temp_directory_path() / \"vp_printer\";|printer_test.cpp:"
    "tests/scenery/bgl_file_reader_test.cpp|namespace fs = std::filesystem;|const QString kDir = QDir::tempPath() + \"/vp-bgl\";|QDir::tempPath"
    "tests/scenery/bgl_file_reader_test.cpp|namespace fs = std::filesystem;|const QDir kDir = QDir::temp();|QDir::temp()"
    "tests/output/chart_preview_test.cpp|namespace {|const auto kDir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);|TempLocation"
    "tests/platform/printer_test.cpp|using testing::PdfPageCount;|const fs::path kOut = \"/tmp/vp_printer/chosen.pdf\";|/tmp/vp_printer/chosen.pdf"
    "tests/platform/printer_test.cpp|using testing::PdfPageCount;|const std::string kOut = std::string(\"/tmp\") + \"/chosen.pdf\";|\"/tmp\")"
    "tests/platform/printer_test.cpp|using testing::PdfPageCount;|const char* kOut = \"/var/tmp/chosen.pdf\";|/var/tmp/chosen.pdf"
    "tests/platform/printer_test.cpp|using testing::PdfPageCount;|const char* kFolder = std::getenv(\"TMPDIR\");|TMPDIR"
    "tests/CMakeLists.txt|find_package(GTest REQUIRED)|add_test(NAME Shared COMMAND test_platform --out=/tmp/shared.pdf)|/tmp/shared.pdf"
    "tests/platform/printer_test.cpp|using testing::PdfPageCount;|const std::string kOut = \"/tmp/vantorplanner-sim-1.sock\";|vantorplanner-sim-1.sock"
)
# Planted in rounds: a round plants the next case of each file (so that every planted file holds
# one plant, as its case alone would leave it), the check runs once over the copy and must fail
# naming each plant of the round; then the files are put back.
declare -A planted_in
round_of=()
rounds=0
for c in "${cases[@]}"; do
    file="${c%%|*}"
    round_of+=("${planted_in[$file]:-0}")
    planted_in[$file]=$((${planted_in[$file]:-0} + 1))
    ((planted_in[$file] > rounds)) && rounds=${planted_in[$file]}
done
mkdir -p "$work/saved"
for ((round = 0; round < rounds; round++)); do
    files=()
    for i in "${!cases[@]}"; do
        ((round_of[i] == round)) || continue
        IFS='|' read -r file after line named <<<"${cases[i]}"
        mkdir -p "$(dirname "$work/saved/$file")"
        cp "$work/src/$file" "$work/saved/$file"
        grep -qxF "$after" "$work/src/$file" || { echo "no line '$after' in $file"; exit 1; }
        awk -v after="$after" -v add="$line" '{ print } $0 == after && !done { print add; done = 1 }' \
            "$work/saved/$file" >"$work/src/$file"
        files+=("$file")
    done
    if out=$("$check" "$work/src" 2>&1); then
        echo "not found: any plant of round $((round + 1)) (in ${files[*]})"
        exit 1
    fi
    for i in "${!cases[@]}"; do
        ((round_of[i] == round)) || continue
        IFS='|' read -r file after line named <<<"${cases[i]}"
        grep -qF "$named" <<<"$out" ||
            { echo "the report does not name '$named' (planted: $line in $file):"; echo "$out"; exit 1; }
    done
    for file in "${files[@]}"; do cp "$work/saved/$file" "$work/src/$file"; done
done

# A fixed path in a comment or in a test's message text is no place the test writes in.
file=tests/platform/printer_test.cpp
cp "$work/src/$file" "$work/saved/comment"
awk '{ print } $0 == "using testing::PdfPageCount;" && !done {
         print "// Not like the old /tmp/vp_printer/chosen.pdf: a folder of the test'"'"'s own."
         print "/* temp_directory_path() would be the same in every process */"
         done = 1 }' "$work/saved/comment" >"$work/src/$file"
"$check" "$work/src" >/dev/null || { echo "a comment fails the check"; exit 1; }
cp "$work/saved/comment" "$work/src/$file"
echo "every planted place in the temporary folder is found"
