#!/usr/bin/env bash
# The real program on two monitors side by side (one Xvfb framebuffer split
# into two RandR monitors, which Qt sees as two screens), under openbox:
#   - the title opens on the monitor that holds the pointer, the main window
#     where the title was;
#   - with the main window moved to the other monitor, the help browser (F1)
#     and a game open centred on that monitor, and a message box (Help,
#     About) opens over the main window (centred on it) and belongs to it;
#   - the title asks to be left out of task bars and pagers;
#   - a main window that the user kept above the others and put on every
#     desktop keeps both after a game has hidden and shown it, and the game
#     opens pinned the same way;
#   - the close box ends the program with the pet saved.
#   screens_test.sh PROGRAM [SCREENSHOT_DIR]
# With SCREENSHOT_DIR, the two monitors with the help browser open are
# saved there as two-monitors-help.png (needs imagemagick).
set -euo pipefail
program=$(realpath "$1")
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
need Xvfb xdpyinfo xrandr xdotool xprop wmctrl openbox dbus-daemon
[ -z "$shots" ] || need import

start_xvfb 2048x768
xrandr --setmonitor left 1024/271x768/203+0+0 screen >/dev/null
xrandr --setmonitor right 1024/271x768/203+1024+0 none
[ "$(xrandr --listactivemonitors | head -n1)" = "Monitors: 2" ] || fail "Xvfb does not show two monitors"
openbox >"$scratch/openbox.log" 2>&1 &
desktop_pids+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

# Where a window's centre lies: "left", "right", or "off" when it is more
# than a few pixels from the middle of its monitor.
monitor_of() {
    local X Y WIDTH HEIGHT WINDOW SCREEN centre
    eval "$(xdotool getwindowgeometry --shell "$1")"
    centre=$((X + WIDTH / 2))
    if [ $((centre - 512)) -ge -8 ] && [ $((centre - 512)) -le 8 ]; then
        echo left
    elif [ $((centre - 1536)) -ge -8 ] && [ $((centre - 1536)) -le 8 ]; then
        echo right
    else
        echo "off ($X,$Y ${WIDTH}x$HEIGHT)"
    fi
}
# over WINDOW OTHER : whether WINDOW's centre lies within 40 pixels of
# OTHER's, across and down.
over() {
    # shellcheck disable=SC2034 # WINDOW and SCREEN come from the eval: kept local
    local X Y WIDTH HEIGHT WINDOW SCREEN x y
    eval "$(xdotool getwindowgeometry --shell "$1")"
    x=$((X + WIDTH / 2)) y=$((Y + HEIGHT / 2))
    eval "$(xdotool getwindowgeometry --shell "$2")"
    [ $((x - X - WIDTH / 2)) -ge -40 ] && [ $((x - X - WIDTH / 2)) -le 40 ] &&
        [ $((y - Y - HEIGHT / 2)) -ge -40 ] && [ $((y - Y - HEIGHT / 2)) -le 40 ]
}
expect_on() {
    local where
    where=$(monitor_of "$2")
    [ "$where" = "$3" ] || fail "$1 opened $where, not centred on the $3 monitor"
}
find_shown() {
    local found
    for _ in $(seq 200); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.05
    done
    return 1
}
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# key WINDOW KEY NAME : the key, typed into the window, until a window
# called NAME shows (the window manager may pass the focus on a little
# after it says so: a key typed meanwhile is lost, and is typed again).
key_until_shown() {
    local _
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
        xdotool key "$2"
        wait_for 3 shown "$3" && return 0
    done
    return 1
}

# The pointer rests on the left monitor as the program starts.
xdotool mousemove 300 300
write_pet
start_session_bus
(cd "$scratch/pet" && QT_QPA_PLATFORM=xcb exec "$program") >"$scratch/program.log" 2>&1 &
runner=$!
desktop_pids+=("$runner")

title=$(xdotool search --sync --onlyvisible --class scalewick | head -n1)
expect_on "the title" "$title" left
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    xprop -id "$title" _NET_WM_STATE | grep -q "$state" ||
        fail "the title lacks $state: $(xprop -id "$title" _NET_WM_STATE)"
done
key_until_shown "$title" space '^Ember$' || fail "Space did not skip the title"
main=$(find_shown '^Ember$') || fail "the main window did not come"
expect_on "the main window" "$main" left

# The user takes the pet to the right monitor.
xdotool windowmove "$main" 1300 150
wait_for 5 sh -c "xdotool getwindowgeometry '$main' | grep -q 'Position: 1[3-4][0-9][0-9],'" ||
    fail "the main window did not move"
key_until_shown "$main" F1 '^Help$' || fail "F1 opened no help"
help=$(find_shown '^Help$')
expect_on "the help browser" "$help" right
if [ -n "$shots" ]; then
    mkdir -p "$shots"
    sleep 0.3
    import -window root "$shots/two-monitors-help.png"
fi
wmctrl -i -c "$help"
wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Help\$'" || fail "the help stayed"

# Help, About: the box opens over the main window and belongs to it.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 180 16 click 1
sleep 0.3
xdotool key a
box=$(find_shown '^Scalewick$') || fail "no About box"
xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" ||
    fail "the About box does not belong to the main window ($(xprop -id "$box" WM_TRANSIENT_FOR))"
over "$box" "$main" || fail "the About box opened away from the main window"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key Return
wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Scalewick\$'" || fail "the About box stayed"

# Pinned above the others and to every desktop, as from the window menu.
wmctrl -i -r "$main" -b add,above
xdotool set_desktop_for_window "$main" 4294967295
pinned() {
    local window=${1:-$main}
    xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE &&
        xprop -id "$window" _NET_WM_DESKTOP | grep -q '= 4294967295'
}
wait_for 5 pinned || fail "the window manager did not pin the window"

# Train hides the main window; closing the game shows it again.
xdotool mousemove --window "$main" 120 224 click 1
train=$(find_shown 'Training') || fail "Train did not open"
expect_on "the Train game" "$train" right
shown '^Ember$' && fail "the main window stayed during the game"
wait_for 5 pinned "$train" || fail "the game was not pinned as the pet was: $(xprop -id "$train" _NET_WM_STATE _NET_WM_DESKTOP)"
wmctrl -i -c "$train"
wait_for 5 shown '^Ember$' || fail "the main window did not come back"
wait_for 5 pinned || fail "the main window lost its pins: $(xprop -id "$main" _NET_WM_STATE _NET_WM_DESKTOP)"

# The close box ends the program, with the pet saved.
before=$(cat "$scratch/pet/dragon.dat")
wmctrl -i -c "$main"
wait_for 10 sh -c "! kill -0 $runner" || fail "the program did not end"
wait "$runner" || fail "the program ended with status $?"
[ "$(cat "$scratch/pet/dragon.dat")" != "$before" ] || fail "dragon.dat was not written"
echo "ok: two monitors"
