#!/usr/bin/env bash
# The real program's command line, with no display at all: --help and
# --version answer, a mistake gets the usage and exit code 2, Qt's own
# options are let through, and a start with nothing to show on says so.
#
#   command_line_test.sh PROGRAM VERSION
set -uo pipefail
program=$(readlink -f "$1")
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run EXPECTED_CODE ARGS...: runs the program with no display; its output
# lands in $scratch/out and $scratch/err.
run() {
    local expected=$1 code
    shift
    (cd "$scratch" && env -i PATH=/usr/bin:/bin HOME="$scratch" "$program" "$@") \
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

# Mistakes: the reason and the usage on stderr, nothing on stdout.
while IFS='|' read -r args reason; do
    # shellcheck disable=SC2086
    run 2 $args
    [ -s "$scratch/out" ] && fail "'$args' writes to stdout"
    grep -qF "$reason" "$scratch/err" || fail "'$args': no \"$reason\" in: $(cat "$scratch/err")"
    grep -q '^Usage: scalewick' "$scratch/err" || fail "'$args' does not print the usage"
done <<'CASES'
--bogus|Unknown option 'bogus'.
-x|Unknown option 'x'.
--help=yes|Unexpected value after '--help'.
dragon.dat|Unexpected argument 'dragon.dat'.
-platform|Missing value after '-platform'.
CASES

# Qt's options pass; --version still answers.
run 0 -platform offscreen -style fusion -reverse --version
[ "$(first_line out)" = "scalewick $version" ] || fail "with Qt's options: $(first_line out)"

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
