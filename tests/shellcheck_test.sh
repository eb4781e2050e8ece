#!/bin/sh
# Every script ./test runs (the tracked *.sh, ./test, ./run, .ci/run)
# passes shellcheck; .shellcheckrc at the top says how the sourced files
# are followed. Skips (77) without shellcheck, or outside a git checkout
# (an unpacked source tree, where the tracked files are not known).
set -u
root=${1:?usage: shellcheck_test.sh SOURCE_DIR}
command -v shellcheck >/dev/null 2>&1 || { echo "SKIP: shellcheck is not installed"; exit 77; }
cd "$root" || exit 1
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "SKIP: not a git checkout"; exit 77; }
git ls-files -z '*.sh' test run .ci/run | xargs -0 shellcheck
