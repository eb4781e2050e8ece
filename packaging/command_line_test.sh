#!/usr/bin/env bash
# The real program's command line: --help and --version answer with no
# display at all, a mistake gets the usage and exit code 2 with a display
# or without, before anything Qt says, every option Qt takes is let
# through (under Xvfb, when it is installed, those of Qt's X11 plug-in
# too), and a start with nothing to show on says so.
#
#   command_line_test.sh PROGRAM VERSION
set -uo pipefail
program=$(readlink -f "$1")
version=$2
# The scratch folder, the X server and the end of every process started.
# shellcheck source=../scripts/desktop_session.sh
. "$(dirname "$0")/../scripts/desktop_session.sh"
# Every check runs; the failures are counted.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run EXPECTED_CODE ARGS...: runs the program with no display (or with the
# variables in the array `display`); its output lands in $scratch/out and
# $scratch/err.
display=()
run() {
    local expected=$1 code
    shift
    (cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch" "${display[@]}" "$program" "$@") \
        >"$scratch/out" 2>"$scratch/err"
    code=$?
    [ "$code" -eq "$expected" ] || fail "'$*' exits $code, not $expected: $(cat "$scratch/err")"
}
first_line() { head -n1 "$scratch/$1"; }

for help in --help -h -help; do
    run 0 "$help"
    [ "$(first_line out)" = "Usage: scalewick [options]" ] || fail "$help: $(first_line out)"
    grep -q -- '--version' "$scratch/out" || fail "$help does not list --version"
    [ -s "$scratch/err" ] && fail "$help writes to stderr: $(cat "$scratch/err")"
done

for ver in --version -v; do
    run 0 "$ver"
    [ "$(first_line out)" = "scalewick $version" ] || fail "$ver: $(first_line out)"
    grep -q 'GPL' "$scratch/out" || fail "$ver does not name the licence"
done

# A wrong value for an option of the program's own: refused before Qt.
run 2 --help=yes
grep -qF "Unexpected value after '--help'." "$scratch/err" || fail "--help=yes: $(cat "$scratch/err")"

# Qt's options pass; --version still answers.
run 0 -platform offscreen -style fusion -reverse -nograb --version
[ "$(first_line out)" = "scalewick $version" ] || fail "with Qt's options: $(first_line out)"

# Mistakes, judged before the display is sought: the reason first (before
# any line of Qt's) and the usage on stderr, nothing on stdout. Qt's
# options before a mistake do not count as one.
# mistakes : the cases below, one "ARGS|REASON" a line.
mistakes() {
    local args reason
    while IFS='|' read -r args reason; do
        # shellcheck disable=SC2086
        run 2 $args
        [ -s "$scratch/out" ] && fail "'$args' writes to stdout"
        [ "$(first_line err)" = "scalewick: $reason" ] ||
            fail "'$args' ${display[*]}: not \"$reason\" but: $(cat "$scratch/err")"
        grep -q '^Usage: scalewick' "$scratch/err" || fail "'$args' does not print the usage"
    done
}
cases=$(
    cat <<'CASES'
--bogus|Unknown option 'bogus'.
-x|Unknown option 'x'.
dragon.dat|Unexpected argument 'dragon.dat'.
-style=fusion -reverse -qwindowtitle x -session 1_2 --bogus|Unknown option 'bogus'.
-platform xcb -display :99 -nograb -widgetcount extra|Unexpected argument 'extra'.
CASES
)
# With no display at all, and on Qt's offscreen platform.
display=()
mistakes <<<"$cases"
display=(QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch")
mistakes <<<"$cases"

# On X11 Qt's X11 plug-in takes options of its own (-display, -nograb,
# -dograb, -name, -visual), and they pass too: a mistake among them is
# named alone, and without one the dragon starts (it is still running
# when ended). The X server takes the first free display from
# SCALEWICK_TEST_DISPLAY, else one it finds free.
if command -v Xvfb >/dev/null; then
    start_xvfb 640x480
    number=${DISPLAY#:}
    unset DISPLAY
    # No XDG_RUNTIME_DIR, which Qt would complain of: the mistake comes first.
    display=(DISPLAY=":$number" QT_QPA_PLATFORM=xcb)
    mistakes <<<"$cases"
    display=(DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch")
    mistakes <<CASES
-nograb -display :$number -name dragon -visual 33 --bogus|Unknown option 'bogus'.
-dograb -platform xcb -geometry 50x50 -title x -icon x extra|Unexpected argument 'extra'.
CASES
    (cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch" DISPLAY=":$number" \
        XDG_RUNTIME_DIR="$scratch" timeout 3 "$program" -nograb -display ":$number" -style fusion) \
        >"$scratch/out" 2>&1
    code=$?
    [ "$code" -eq 124 ] || fail "Qt's X11 options: the dragon ended ($code): $(cat "$scratch/out")"
    display=()
else
    echo "SKIP: Xvfb is not installed: Qt's X11 options not checked"
fi

# Nothing to show the dragon on: said, and nothing written.
run 1
grep -q 'no display' "$scratch/err" || fail "no display: $(cat "$scratch/err")"
[ -e "$scratch/dragon.dat" ] && fail "a start with no display wrote dragon.dat"
run 1 -platform xcb
grep -q 'no display' "$scratch/err" || fail "-platform xcb with no display: $(cat "$scratch/err")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "command line: every check passed"
