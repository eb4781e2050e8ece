#!/usr/bin/env bash
# The format check rejects the misformatted sample, and accepts the very
# same code once the formatter has made it over.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
check=$here/scripts/format_check.sh
sample=$here/tests/format/misformatted.cpp
status=0
"$check" "$sample" >/dev/null 2>&1 || status=$?
[ "$status" -eq 77 ] && { echo "SKIP: no formatter"; exit 77; }
[ "$status" -eq 1 ] || { echo "FAIL: the misformatted sample passed the check (status $status)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${SCALEWICK_CLANG_FORMAT:-clang-format-14}" --style=file:"$here/.clang-format" "$sample" >"$work/formatted.cpp"
"$check" "$work/formatted.cpp" >/dev/null || { echo "FAIL: the formatted sample was rejected" >&2; exit 1; }
echo "The check rejects the sample and accepts it formatted."
