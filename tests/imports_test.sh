#!/bin/sh
# The folders of src/ in layers, highest first: a file may include its own
# folder and the layers below it, never one above. The logic includes no
# Qt code; the Qt side (the program's start, the adapter, the sound player
# and the desktop services) is layered too. Names every include that runs
# upward and fails on any; also fails when a folder is missing.
set -u
src=${1:?usage: imports_test.sh SRC_DIR}
status=0
# check FOLDER ABOVE...: no file of FOLDER includes a folder of ABOVE.
check() {
    folder=$1
    shift
    [ -d "$src/$folder" ] || { echo "no folder $src/$folder"; status=1; return; }
    for above in "$@"; do
        # A folder that moved would leave its rule checking nothing.
        [ -d "$src/$above" ] || { echo "no folder $src/$above"; status=1; continue; }
        if grep -rnE "^#include \"$above/" "$src/$folder"; then
            echo "^ $folder/ includes $above/, which is above it"
            status=1
        fi
    done
}
check help app title
check title app help
check mainwindow app help title
check games app help title mainwindow
for low in pet assets toolkit; do
    check "$low" app help title mainwindow games
done
# The logic never sees Qt: neither the adapter nor the sound and desktop
# services, nor the program's start. The sound player sits below the
# adapter that owns it; the start sits above the adapter and the desktop
# services, and none of them includes it.
for logic in app help title mainwindow games pet assets toolkit; do
    check "$logic" qt desktop sound start
    if grep -rnE '^#include <Q' "$src/$logic"; then
        echo "^ $logic/ includes Qt"
        status=1
    fi
done
check sound qt desktop start
check desktop qt start
check qt start
exit $status
