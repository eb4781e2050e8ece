#!/usr/bin/env bash
# Fails when a C or C++ source differs from what clang-format makes of it
# (.clang-format at the top of the tree). Hand-aligned tables stay as they
# are between "// clang-format off" and "// clang-format on".
#
#   scripts/format_check.sh            every source of the tree
#   scripts/format_check.sh FILE...    those files only
#
# The formatter's version is pinned: another version formats differently.
# Exit status: 0 all formatted, 1 a difference (the files are listed, with
# the command that formats them), 77 the formatter is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
format=${SCALEWICK_CLANG_FORMAT:-clang-format-14}
command -v "$format" >/dev/null || { echo "SKIP: $format is not installed"; exit 77; }

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    cd "$here"
    # tests/format holds the deliberately misformatted sample.
    mapfile -t files < <(find bench fuzz src tests tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) \
                             -not -path 'tests/format/*' | sort)
fi

# One run over all the files; it names each place that differs.
report=$("$format" --style=file:"$here/.clang-format" --dry-run -Werror "${files[@]}" 2>&1) || true
mapfile -t differ < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#differ[@]} -eq 0 ] && printf '%s\n' "$report" | grep -q 'error'; then
    printf '%s\n' "$report" >&2
    exit 1
fi
if [ ${#differ[@]} -gt 0 ]; then
    echo "Not formatted (${#differ[@]} of ${#files[@]} files):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    echo "Format them with: $format -i --style=file:$here/.clang-format FILE..." >&2
    exit 1
fi
echo "Formatted: all ${#files[@]} files."
