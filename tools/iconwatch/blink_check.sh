#!/usr/bin/env bash
# The window icon's blink as the window manager sees it: starts the real
# program under Xvfb on a hatched pet, watches its main window's icon from
# outside (icon_watch) for 12 s and checks that every frame of the eye
# reaches the display at its tick: 40 changes of the picture (five blinks
# of eight), each frame within a blink shown 50 ms (35 to 75 ms apart as
# the X server stamps them). A program whose icon changes wait in its send
# buffer shows about a quarter of them, in bursts.
#
#   tools/iconwatch/blink_check.sh [build dir]
#
# SCALEWICK_TEST_DISPLAY picks the first display to try (default: one
# the X server finds free).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
watch_seconds=12
# shellcheck source=../../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
fail() { echo "blink check: $*" >&2; exit 1; }

need Xvfb xdpyinfo xdotool cc pkg-config
# shellcheck disable=SC2046 # pkg-config's flags are words to split
cc -std=c11 -O2 -Wall -Wextra -o "$scratch/icon_watch" "$here/tools/iconwatch/icon_watch.c" \
    $(pkg-config --cflags --libs xcb)

start_xvfb
unset QT_QPA_PLATFORM PULSE_SERVER
# A hatched pet of age 5.
record Rex 5 500 500 2000 2000 >"$scratch/pet/dragon.dat"
(cd "$scratch/pet" && exec "$build/scalewick" >"$scratch/scalewick.log" 2>&1) &
pid=$!
desktop_pids+=("$pid")
main=$(main_window "$pid" Rex)

"$scratch/icon_watch" "$main" "$watch_seconds" >"$scratch/events" || fail "icon_watch failed"
kill -0 "$pid" 2>/dev/null || fail "the program ended during the watch"

# Visible changes: the picture differs from the one before. Blinks: runs
# of changes less than a second apart.
awk -v seconds="$watch_seconds" '
/^# start hash/ { last = $4; next }
{
    if ($3 == last) next
    last = $3
    n++
    if (n > 1 && $1 - t < 1000) gaps[++g] = $1 - t
    t = $1
}
END {
    printf "blink check: %d visible icon changes in %d s (40 expected), %d frames within blinks\n", n, seconds, g
    if (g == 0) { print "blink check: no blink seen"; exit 1 }
    for (i = 1; i <= g; i++) {
        v = gaps[i]
        for (j = i - 1; j >= 1 && sorted[j] > v; j--) sorted[j + 1] = sorted[j]
        sorted[j + 1] = v
    }
    median = sorted[int((g + 1) / 2)]
    inside = 0
    for (i = 1; i <= g; i++) if (gaps[i] >= 35 && gaps[i] <= 75) inside++
    printf "blink check: frame times within blinks: min %d, median %d, max %d ms; %d of %d in 35..75 ms\n", sorted[1], median, sorted[g], inside, g
    bad = 0
    if (n < 36 || n > 41) { print "blink check: FAILED: the window manager saw the wrong number of icon changes"; bad = 1 }
    if (median < 40 || median > 60) { print "blink check: FAILED: the blink does not run at 50 ms a frame"; bad = 1 }
    if (inside < 0.9 * g) { print "blink check: FAILED: the frames of a blink reach the display in bursts"; bad = 1 }
    exit bad
}' "$scratch/events"
