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
# SCALEWICK_TEST_DISPLAY picks the display (default: the first free one).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
watch_seconds=12
work=$(mktemp -d /tmp/scalewick-blink.XXXXXX)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "blink check: $*" >&2; exit 1; }

for tool in Xvfb xdotool cc pkg-config; do
    command -v "$tool" >/dev/null || fail "missing $tool"
done
cc -std=c11 -O2 -Wall -Wextra -o "$work/icon_watch" "$here/tools/iconwatch/icon_watch.c" \
    $(pkg-config --cflags --libs xcb)

# The display: the one asked for, or the first free one, as Xvfb reports it.
if [ -n "${SCALEWICK_TEST_DISPLAY:-}" ]; then
    Xvfb "$SCALEWICK_TEST_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    display=$SCALEWICK_TEST_DISPLAY
else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    display=:$(head -n1 "$work/display")
fi
export DISPLAY=$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY PULSE_SERVER
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on $display"

# A hatched pet, its record byte for byte as the program writes it.
pet=$work/pet
mkdir -p "$pet"
line='"Rex"'
for v in 5 500 500 2000 2000 1 5000; do
    pad=$(( (${#line} + 13) / 14 * 14 - ${#line} ))
    line+=$(printf '%*s %s ' "$pad" '' "$v")
done
printf '%s\r\n' "$line" >"$pet/dragon.dat"

(cd "$pet" && exec "$build/scalewick" >/dev/null 2>&1) &
pid=$!
pids+=("$pid")

# find_window NAME: a visible window of the program with that caption, for
# at most 20 s.
find_window() {
    local w
    for _ in $(seq 400); do
        w=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
title=$(find_window '^Scalewick$|.') || fail "the program showed no window"
main=$(find_window '^Rex$' 2>/dev/null) || true
if [ -z "$main" ]; then
    # A click on the title hands over to the main window at once.
    xdotool mousemove --window "$title" 100 100 click 1
    main=$(find_window '^Rex$') || fail "no main window"
fi

"$work/icon_watch" "$main" "$watch_seconds" >"$work/events" || fail "icon_watch failed"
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
}' "$work/events"
