#!/usr/bin/env bash
# The pet's calls through a real notification server: dunst, on Xvfb under
# openbox, on a session bus of the test's own.
#   1. Two pets, each saved a needs tick short of being hungry: Ember with
#      its window minimised, Rex with its window the active one. Ember
#      calls once, with its name, the right words and its picture; Rex
#      calls never.
#   2. dunst's default action on Ember's call (dunstctl action) brings
#      Ember's window back, active; the call is then withdrawn and lands
#      in dunst's history, the only one there.
#   3. On a bus where nobody serves notifications (and none can be
#      started) the call is made, fails, and the pet lives on and says
#      nothing about it.
#
#   tests/desktop/notify_test.sh PROGRAM [SCREENSHOT.png]
#
# With SCREENSHOT.png, the corner of the screen with Ember's call is saved
# there (docs/screenshots/notification.png is one).
#
# SCALEWICK_TEST_DISPLAY picks the first display to try (default :170).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(readlink -f "${1:-$here/build/scalewick}")
shot=${2:-}
# shellcheck source=../../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
fail() { echo "notify test: FAILED: $*" >&2; exit 1; }
say() { echo "notify test: $*"; }

need Xvfb xdpyinfo xdotool xprop openbox dbus-daemon dunst dunstctl python3
[ -z "$shot" ] || need import
[ -x "$program" ] || fail "no program at $program"
unset QT_QPA_PLATFORM PULSE_SERVER
export SCALEWICK_TEST_DISPLAY=${SCALEWICK_TEST_DISPLAY:-:170}

# start_pet FOLDER RECORD: the program in that folder on that record (pid
# in pid).
pid=
start_pet() {
    mkdir -p "$1"
    printf '%s' "$2" >"$1/dragon.dat"
    (cd "$1" && exec "$program" >>"$1/out" 2>&1) &
    pid=$!
    desktop_pids+=("$pid")
}

# dunst's history, one "summary|body" line a notification.
# dunst_count WHICH OP N : dunst's count of displayed or history
# notifications compares so with N.
dunst_count() {
    test "$(dunstctl count "$1")" "$2" "$3"
}
history() {
    dunstctl history | python3 -c '
import json, sys
for n in json.load(sys.stdin)["data"][0]:
    print(n["summary"]["data"] + "|" + n["body"]["data"].replace("\n", "\\n"))'
}

start_xvfb
start_session_bus
openbox >"$scratch/openbox.log" 2>&1 &
desktop_pids+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
# Notifications stay until acted on, with their picture, at the top right.
mkdir -p "$scratch/dunst"
cat >"$scratch/dunst/dunstrc" <<'RC'
[global]
    width = 420
    origin = top-right
    offset = 20x20
    timeout = 0
    icon_position = left
    max_icon_size = 108
    enable_recursive_icon_lookup = false
    font = DejaVu Sans 10
    frame_width = 2
    frame_color = "#6A3FA8"
    format = "<b>%s</b>\n%b"
    show_indicators = no
    mouse_left_click = do_action, close_current
[urgency_normal]
    background = "#FFFFFF"
    foreground = "#2B2B3A"
    timeout = 0
[urgency_critical]
    background = "#FFFFFF"
    foreground = "#2B2B3A"
    frame_color = "#E53B2C"
    timeout = 0
RC
dunst -config "$scratch/dunst/dunstrc" >"$scratch/dunst.log" 2>&1 &
desktop_pids+=($!)
wait_for 10 dunstctl is-paused || fail "dunst did not start"

# --- 1. hungry out of sight, and in sight -----------------------------------
# What the pet says on the bus, beside what dunst makes of it.
dbus-monitor "interface='org.freedesktop.Notifications',member='Notify'" >"$scratch/calls.log" 2>&1 &
desktop_pids+=($!)
# A pet of 30 gains 25 hunger a needs tick: saved at 455, the start-up's
# tick leaves 480 and the first clock tick 505, above a quarter of the bar.
# One after the other: both titles open in the middle of the screen.
start_pet "$scratch/ember" "$(record Ember 30 455 100 2000 2000)"
ember=$pid
ember_main=$(main_window "$ember" Ember)
start_pet "$scratch/rex" "$(record Rex 30 455 100 2000 2000)"
rex=$pid
rex_main=$(main_window "$rex" Rex)
started=$(date +%s)
sleep 0.5 # openbox has framed both
xdotool windowminimize --sync "$ember_main"
xdotool windowactivate --sync "$rex_main"
[ "$(xdotool getactivewindow)" = "$rex_main" ] || fail "Rex's window is not the active one"

# The first needs tick falls 10 s after the main windows came.
wait_for 15 dunst_count displayed -ge 1 || fail "no notification within 15 s"
took=$(( $(date +%s) - started ))
# Rex's first needs tick falls at most 10 s after its window came.
while [ $(( $(date +%s) - started )) -lt 13 ]; do sleep 0.5; done
[ "$(dunstctl count displayed)" -eq 1 ] || fail "$(dunstctl count displayed) notifications, not one"
[ "$(xdotool getactivewindow)" = "$rex_main" ] || fail "the notification took the focus"
say "one notification, ${took} s after the pets' windows came"
# Its picture (216 x 144, 4 bytes a pixel), its default action, its
# urgency, and no request for silence while the sounds are on.
grep -A2 '"image-data"' "$scratch/calls.log" | grep -q 'int32 216' || fail "the call carries no picture"
grep -A1 'string "default"' "$scratch/calls.log" | grep -q 'string "Show the dragon"' ||
    fail "the call has no default action"
grep -A1 '"urgency"' "$scratch/calls.log" | grep -q 'byte 1' || fail "the call is not of normal urgency"
grep -q '"suppress-sound"' "$scratch/calls.log" && fail "the call asks for silence"
# The corner where dunst draws it (420 pixels wide, 20 from the edges).
[ -z "$shot" ] || { import -window root -crop 470x120+546+10 +repage "$shot"; say "screenshot in $shot"; }

# --- 2. the default action ---------------------------------------------------
xdotool search --all --onlyvisible --pid "$ember" --name '^Ember$' >/dev/null 2>&1 &&
    fail "Ember's window came back by itself"
dunstctl action 0
wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $ember_main ]" ||
    fail "the action did not bring Ember's window to the front (active: $(xdotool getactivewindow))"
find_window "$ember" '^Ember$' >/dev/null || fail "Ember's window is not shown"
xprop -id "$ember_main" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && fail "Ember's window is still minimised"
say "the default action brought Ember's window back, active"
# With the user back at the pet, the call is withdrawn: it goes to dunst's
# history, where its text is read.
wait_for 5 dunst_count displayed -eq 0 || fail "the call stays on the screen"
wait_for 5 dunst_count history -ge 1 || fail "nothing in dunst's history"
got=$(history)
want='Ember|Ember is hungry. Take it hunting.'
[ "$got" = "$want" ] || fail "dunst's history holds:
$got
expected:
$want"
say "dunst's history: $got"
{ kill -0 "$ember" && kill -0 "$rex"; } || fail "a pet ended"
grep -i 'dbus\|notif' "$scratch/ember/out" "$scratch/rex/out" && fail "a pet wrote about the bus"

# --- 3. a bus without the service ----------------------------------------
# The pet comes to the same harm on a bus of its own that knows no
# notification service and can start none.
kill "$ember" "$rex"
{ wait_end "$ember" 10 && wait_end "$rex" 10; } || fail "the pets did not end"
cat >"$scratch/bare-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$scratch</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
info=$(dbus-daemon --config-file="$scratch/bare-bus.conf" --fork --nopidfile --print-address=1 --print-pid=1) ||
    fail "no bare bus"
desktop_pids+=("$(sed -n 2p <<<"$info")")
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$info")
export DBUS_SESSION_BUS_ADDRESS
dbus-monitor "interface='org.freedesktop.Notifications'" "type='error'" >"$scratch/monitor.log" 2>&1 &
desktop_pids+=($!)
start_pet "$scratch/alone" "$(record Alone 30 455 100 2000 2000)"
alone=$pid
alone_main=$(main_window "$alone" Alone)
xdotool windowminimize --sync "$alone_main"
wait_for 15 grep -q 'member=Notify' "$scratch/monitor.log" || fail "the pet made no call on the bare bus"
wait_for 5 grep -q 'error_name=org.freedesktop.DBus.Error.ServiceUnknown' "$scratch/monitor.log" ||
    fail "the call did not fail as it should: $(cat "$scratch/monitor.log")"
sleep 1
kill -0 "$alone" || fail "the pet on the bare bus ended"
[ -z "$(xdotool search --onlyvisible --pid "$alone" --name '.' 2>/dev/null | grep -v "^$alone_main\$" || true)" ] ||
    fail "the pet on the bare bus showed a window"
kill "$alone"
wait_end "$alone" 10 || fail "the pet on the bare bus did not end on SIGTERM"
[ "$end_status" -eq 0 ] || fail "the pet on the bare bus ended with status $end_status"
[ ! -s "$scratch/alone/out" ] || fail "the pet on the bare bus said: $(cat "$scratch/alone/out")"
grep -q '^"Alone" *30 *505 ' "$scratch/alone/dragon.dat" ||
    fail "the pet on the bare bus did not live on: $(cat -A "$scratch/alone/dragon.dat")"
say "a bus without the service: the call failed unseen, the pet lived on and saved"
