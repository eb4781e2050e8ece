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

[ -z "${DISPLAY_NUMBER:-}" ] || SCALEWICK_TEST_DISPLAY=$DISPLAY_NUMBER
# Its scratch folder, home and runtime folders (openbox and Qt keep their
# state there), the X server, and the end of every process started.
# shellcheck source=../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
start_xvfb "$((1024 * scale))x$((768 * scale))"
openbox >"$scratch/openbox.log" 2>&1 &
desktop_pids+=($!)
sleep 1

# The pet of the pictures: Ember, twelve years old, a little hungry.
write_pet
cp "$build"/*.wav "$scratch/pet/"
(cd "$scratch/pet" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" exec "$here/$build/scalewick") \
    >"$scratch/program.log" 2>&1 &
program=$!
desktop_pids+=("$program")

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
main=$(main_window "$program" Ember)
sleep 3 # the pet settles and the window icon blinks
xdotool mousemove 0 0
shoot "$main" "$out/main-window.png"

# Fly: the button at the bottom left. The tree comes down the pet's column
# within a second, so the pet steers right with the arrow key at once, and
# the picture is taken while the rock and the tree go by.
click "$main" 40 224
fly=$(find_window "$program" '\(Flying\)$') || fail "the Fly window did not open"
xdotool key --window "$fly" Right
sleep 0.3
shoot "$fly" "$out/fly.png"

wmctrl -c Ember || true
sleep 1
