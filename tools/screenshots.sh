#!/usr/bin/env bash
# Takes the README's screenshots of the real program: builds it, starts it
# under a private X server (Xvfb, with openbox for the window frames) in a
# scratch folder holding a prepared "dragon.dat", skips the title, and takes
# the main window and a flight in the Fly game.
#
#   tools/screenshots.sh [OUT_DIR]        default: docs/screenshots
#
# Environment: BUILD_DIR (default build, as ./run), SCALE (Qt's scale
# factor, default 1: 2 shows the program as on a screen of twice the
# density), DISPLAY_NUMBER (default: the first free one from 90).
# Needs xvfb, openbox, xdotool, wmctrl and imagemagick.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/end_processes.sh
. "$here/scripts/end_processes.sh"
cd "$here"
out=${1:-docs/screenshots}
build=${BUILD_DIR:-build}
scale=${SCALE:-1}

for tool in Xvfb openbox xdotool wmctrl import convert; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing" >&2; exit 1; }
done

# A build folder made here is a Release one, as ./run makes; one that is
# there already keeps its settings.
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSCALEWICK_TESTS=OFF -DSCALEWICK_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target scalewick >/dev/null

scratch=$(mktemp -d)
pids=()
cleanup() {
    end_processes "${pids[@]}"
    rm -rf "$scratch"
}
trap cleanup EXIT

# A private display.
number=${DISPLAY_NUMBER:-}
if [ -z "$number" ]; then
    number=90
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
fi
export DISPLAY=":$number"
Xvfb "$DISPLAY" -screen 0 "$((1024 * scale))x$((768 * scale))x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
# Scratch home and runtime folders: openbox and Qt keep their state there.
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/data"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# The pet of the pictures: Ember, twelve years old, a little hungry.
printf '"Ember"   12   800   600   1500   1700   1   5000 \r\n' >"$scratch/data/dragon.dat"
cp "$build"/*.wav "$scratch/data/"
(cd "$scratch/data" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" exec "$here/$build/scalewick") \
    >"$scratch/program.log" 2>&1 &
pids+=($!)

find_window() { xdotool search --sync --onlyvisible --name "$1" | head -n1; }
# Takes a window with its frame, as it shows on the desktop.
shoot() {
    local window=$1 file=$2
    mkdir -p "$out"
    import -silent -frame -window "$window" "$scratch/shot.png"
    # No time stamps or other text in the file: the same picture, the same bytes.
    convert "$scratch/shot.png" -strip "$file"
    echo "wrote $file"
}
# A click at a point of a window's client area, in the program's pixels.
click() { xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) click 1; }

# The title window; a click hands over to the main window.
title=$(timeout 20 xdotool search --sync --onlyvisible --class scalewick | head -n1)
sleep 1
click "$title" 130 125
main=$(timeout 20 bash -c "$(declare -f find_window); find_window '^Ember\$'")
sleep 3 # the pet settles and the window icon blinks
xdotool mousemove 0 0
shoot "$main" "$out/main-window.png"

# Fly: the button at the bottom left. The tree comes down the pet's column
# within a second, so the pet steers right with the arrow key at once, and
# the picture is taken while the rock and the tree go by.
click "$main" 40 224
fly=
for _ in $(seq 200); do
    fly=$(xdotool search --onlyvisible --name '\(Flying\)$' 2>/dev/null | head -n1) || true
    [ -n "$fly" ] && break
    sleep 0.005
done
[ -n "$fly" ] || { echo "screenshots: the Fly window did not open" >&2; exit 1; }
xdotool key --window "$fly" Right
sleep 0.3
shoot "$fly" "$out/fly.png"

wmctrl -c Ember || true
sleep 1
