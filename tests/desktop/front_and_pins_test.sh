#!/usr/bin/env bash
# The real program under openbox, as a user meets its windows again:
#   - an open help that the main window covers comes to the front as the
#     active window on F1, and again on Help, Contents; a minimised help
#     comes back on F1;
#   - a game window shows pinned as the main window is at that moment:
#     Train played to its end unpinned, then with the main window kept
#     above the others and on every desktop, then unpinned again, follows
#     the main window each time, not the way it was itself left;
#   - a flight minimised by the user and ended by a hit meanwhile shows
#     normal (mapped, not iconic) at the next Fly.
#   front_and_pins_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
need Xvfb xdpyinfo xdotool xprop wmctrl openbox dbus-daemon

start_xvfb
openbox >"$scratch/openbox.log" 2>&1 &
desktop_pids+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

write_pet
start_session_bus
(cd "$scratch/pet" && QT_QPA_PLATFORM=xcb exec "$program") >"$scratch/program.log" 2>&1 &
pid=$!
desktop_pids+=("$pid")
main=$(main_window "$pid" Ember)

shown() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" >/dev/null 2>&1; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Whether the first window lies above the second in the window manager's
# stacking order.
above_of() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | tr ',' '\n' | grep -o '0x[0-9a-f]*' |
        while read -r w; do printf '%d\n' "$w"; done)
    [ "$(grep -n -x "$1" <<<"$order" | cut -d: -f1)" -gt "$(grep -n -x "$2" <<<"$order" | cut -d: -f1)" ]
}
# The main window covers the help: activated, it is the active window on
# top of the help.
cover_help() {
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    wait_for 5 active_is "$main" || fail "the main window could not be activated"
    wait_for 5 above_of "$main" "$help" || fail "the main window did not come over the help"
}
help_in_front() {
    wait_for 5 active_is "$help" ||
        fail "$1 left the help behind: the active window is $(xdotool getactivewindow) (main $main, help $help)"
    wait_for 5 above_of "$help" "$main" || fail "$1 made the help active but left it below the main window"
}

# --- the help comes to the front ---------------------------------------------
for _ in 1 2 3; do
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool key F1
    wait_for 3 shown '^Help$' && break
done
help=$(find_window "$pid" '^Help$') || fail "F1 opened no help"
cover_help
xdotool key F1
help_in_front "F1"
cover_help
xdotool mousemove --window "$main" 180 16 click 1
sleep 0.3
xdotool key c
help_in_front "Help, Contents"
# Minimised by the user, the help comes back on F1 as well.
xdotool windowminimize "$help"
wait_for 5 sh -c "xprop -id $help WM_STATE | grep -q Iconic" || fail "the help could not be minimised"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key F1
wait_for 5 sh -c "xprop -id $help WM_STATE | grep -q Normal" || fail "F1 left the minimised help minimised"
help_in_front "F1 on a minimised help"
wmctrl -i -c "$help"
wait_for 5 sh -c "! xdotool search --all --onlyvisible --pid $pid --name '^Help\$'" || fail "the help stayed"
echo "ok: F1 and Help, Contents bring the covered or minimised help to the front"

# --- a game follows the main window's pins ------------------------------------
pinned() {
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE &&
        xprop -id "$1" _NET_WM_DESKTOP | grep -q '= 4294967295'
}
unpinned() {
    ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE &&
        ! xprop -id "$1" _NET_WM_DESKTOP | grep -q '= 4294967295'
}
pin_main() {
    wmctrl -i -r "$main" -b add,above
    xdotool set_desktop_for_window "$main" 4294967295
    wait_for 5 pinned "$main" || fail "openbox did not pin the main window"
}
unpin_main() {
    wmctrl -i -r "$main" -b remove,above
    xdotool set_desktop_for_window "$main" 0
    wait_for 5 unpinned "$main" || fail "openbox did not unpin the main window"
}
# train_round pinned|unpinned : Train, checked, then played to its end:
# the pet goes to the lower lane and guesses until it wins, and the Train
# window hides by itself.
train_round() {
    local train _
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool mousemove --window "$main" 120 224 click 1
    train=$(find_window "$pid" 'Training') || fail "Train did not open"
    sleep 0.3 # openbox has taken the window's hints
    "$1" "$train" || fail "a $1 main window's Train window shows $(xprop -id "$train" _NET_WM_STATE _NET_WM_DESKTOP)"
    xdotool windowactivate --sync "$train" >/dev/null 2>&1 || true
    xdotool key Down
    sleep 0.3
    for _ in $(seq 20); do
        xdotool key Return
        wait_for 2 shown '^Ember$' && return 0
    done
    fail "the training never ended"
}
train_round unpinned
pin_main
train_round pinned
unpin_main
train_round unpinned
echo "ok: Train follows the main window's pins, unpinned, pinned and unpinned again"

# --- a flight minimised during play --------------------------------------------
# Unsteered, the first tree hits the pet within a second: the window is
# minimised before that, and the flight ends while it is.
minimised=
for _ in 1 2 3; do
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool mousemove --window "$main" 40 224 click 1
    fly=$(find_window "$pid" 'Flying') || fail "Fly did not open"
    xdotool windowminimize "$fly" 2>/dev/null || true
    if wait_for 2 sh -c "xprop -id $fly WM_STATE | grep -q Iconic"; then
        minimised=yes
    fi
    wait_for 35 shown '^Ember$' || fail "the flight did not end"
    [ -n "$minimised" ] && break
done
[ -n "$minimised" ] || fail "the Fly window could not be minimised during a flight"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool mousemove --window "$main" 40 224 click 1
fly=$(find_window "$pid" 'Flying') || fail "the next flight's window stayed minimised (not mapped)"
state=$(xprop -id "$fly" WM_STATE _NET_WM_STATE 2>/dev/null || true)
if grep -q 'Iconic\|_NET_WM_STATE_HIDDEN' <<<"$state"; then
    fail "the next flight's window is minimised: $state"
fi
wait_for 35 shown '^Ember$' || fail "the second flight did not end"
echo "ok: a flight minimised during play shows normal at the next Fly"

wmctrl -i -c "$main"
wait_for 10 sh -c "! kill -0 $pid" || fail "the program did not end"
