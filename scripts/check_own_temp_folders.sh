#!/usr/bin/env bash
# check_own_temp_folders.sh [source folder]: fails when a test, a fixture builder or a fuzz
# target names a place in the system's temporary folder of its own making. Such a name is the
# same in every process: the test's one-test run, its binary's shared run and another checkout's
# test command on the same machine meet there, and one removes what the other writes. A test
# writes only in a folder the system made for it (`testing::TempFolder`,
# tools/testsupport/temp_folder.h, the one file allowed to reach the temporary folder).
# Flagged in the C++ and CMake files of tests/, tools/ and fuzz/ (comments left out):
#   - a way to the temporary folder: temp_directory_path, QDir::tempPath, QDir::temp,
#     QStandardPaths' TempLocation, P_tmpdir, tmpnam, tempnam, TMPDIR;
#   - a path written out in it: "/tmp", "/var/tmp", "/dev/shm".
# A plain scan of the sources, not a C++ parser. The few names that are only compared, never
# written, are named in `allowed` below with the reason.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
folders=(tests tools fuzz)
for f in "${folders[@]}"; do
    [ -d "$f" ] || { echo "no folder $f in $(pwd)" >&2; exit 2; }
done

# "file|text on the line|why it is no place a test writes"
allowed=$(cat <<'EOF'
tools/testsupport/temp_folder.h|temp_directory_path|the folder of the test's own, made by the system under a name no other process has
fuzz/scratch_folder_check.cmake|TMPDIR=${TMP}|the check's own empty folder in the build folder, the temporary folder of the one replay it runs
tests/output/print_server_road_test.cpp|environment.Set("TMPDIR", programTemp.str())|the program's temporary folder made the test's own, to see what a print leaves there
tests/platform/sim_server_socket_test.cpp|"/tmp/vantorplanner-sim-"|the program's own default socket name, only compared; every test that links names a socket of its own folder
EOF
)

files=$(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' \
             -o -name '*.cmake' \) | sort)
# shellcheck disable=SC2086
ALLOWED="$allowed" perl -e '
my %allowed;
for (split /\n/, $ENV{ALLOWED}) {
    next unless /\S/;
    my ($file, $text) = split /\|/;
    push @{$allowed{$file}}, $text;
}
my $ways = qr/temp_directory_path|QDir::tempPath|QDir::temp\b|TempLocation|\bP_tmpdir\b|\btmpnam\b|\btempnam\b|TMPDIR/;
# A path written out: in a C++ string literal, or as a CMake argument (quoted or not).
my $temp = qr{/tmp|/var/tmp|/dev/shm};
my $writtenCpp = qr{"$temp(?:[/"]|\s*\+)};
my $writtenCmake = qr{(?:^|[\s"(=;])$temp(?:[/\s";)]|$)};
my $found = 0;
for my $file (@ARGV) {
    open my $in, "<", $file or die "$file: $!";
    local $/;
    my $text = <$in>;
    close $in;
    # Comments become blanks (their line ends kept), string literals stay.
    my $blank = sub { (my $b = shift) =~ s/[^\n]/ /g; $b };
    my $code = $text;
    my $cmake = $file =~ /(CMakeLists\.txt|\.cmake)$/;
    my $written = $cmake ? $writtenCmake : $writtenCpp;
    if ($cmake) {
        $code =~ s{("(?:\\.|[^"\\])*")|(#[^\n]*)}{defined $1 ? $1 : $blank->($2)}ge;
    } else {
        $code =~ s{("(?:\\.|[^"\\\n])*"|\x27(?:\\.|[^\x27\\\n])*\x27)|(//[^\n]*|/\*.*?\*/)}
                  {defined $1 ? $1 : $blank->($2)}gse;
    }
    my $n = 0;
    for my $line (split /\n/, $code, -1) {
        ++$n;
        next unless $line =~ $ways || $line =~ $written;
        next if grep { index($line, $_) >= 0 } @{$allowed{$file} // []};
        (my $shown = $line) =~ s/^\s+//;
        print "$file:$n: a place in the temporary folder not made for the test: $shown\n";
        $found = 1;
    }
}
exit $found;
' $files || {
    echo "Write in a folder of the test's own: testing::TempFolder (tools/testsupport/temp_folder.h)."
    exit 1
}
echo "no test names a place of its own in the temporary folder"
