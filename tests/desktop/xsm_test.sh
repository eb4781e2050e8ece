#!/usr/bin/env bash
# The real program as a client of a real X session manager (xsm, the
# reference one), whose own windows the test drives as a user would:
#   1. Checkpoint saves the pet, and the pet lives on; so does a second
#      one of the "Local" kind;
#   2. Shutdown saves it again, and the program ends at once (so does xsm);
#   3. the saved session, loaded again from the manager's folder, starts
#      this very program in the pet's folder, and it shows the same pet
#      without asking for a name;
#   4. loaded once the pet's folder has moved away, it starts no pet in
#      the manager's folder: a box tells the user, and nothing is written.
#
#   tests/desktop/xsm_test.sh PROGRAM
#
# SCALEWICK_TEST_DISPLAY picks the first display to try (default: a free
# one, as Xvfb reports it).
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
say() { echo "session manager test: $*"; }

need Xvfb xdpyinfo xdotool xwininfo xsm iceauth
unset QT_QPA_PLATFORM PULSE_SERVER

# widgets WINDOW : the centres of the widgets in an Xt top-level window
# (its X subwindows two levels down), as "x y", row by row from the top,
# left to right. xsm's windows are laid out by its fonts; their order is
# what stays.
widgets() {
    xwininfo -id "$1" -tree |
        awk '/^        0x/ { split($NF, at, "+"); split($(NF - 1), size, /[x+]/)
                             print at[3], at[2], at[2] + int(size[1] / 2), at[3] + int(size[2] / 2) }' |
        sort -k1,1n -k2,2n | cut -d' ' -f3,4
}
# click WINDOW N : clicks the Nth widget of the window.
click() {
    local at
    at=$(widgets "$1" | sed -n "${2}p")
    [ -n "$at" ] || fail "no widget $2 in xsm's window $1"
    # shellcheck disable=SC2086
    xdotool mousemove $at click 1
}
# shown NAME : the visible window of that caption, for at most 10 s.
shown() {
    local w _
    for _ in $(seq 200); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    fail "no window \"$1\" came up"
}
# menu_shown : the pop-up menu on show (a mapped top-level window with
# neither name nor class), as "x y width height", within a second.
menu_shown() {
    local id _
    for _ in $(seq 20); do
        for id in $(xwininfo -root -children | awk '/^     0x.*has no name\): \(\)/ {print $1}'); do
            if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
                xwininfo -id "$id" |
                    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
                return 0
            fi
        done
        sleep 0.05
    done
    return 1
}
# session_saved SINCE : xsm has written the session "pet" after SINCE (a
# time stamp as `stat -c %.9Y` gives it), and takes orders again.
session_saved() {
    [ -s "$HOME/.XSM-pet" ] && [ "$(stat -c %.9Y "$HOME/.XSM-pet")" != "$1" ]
}
# ended PID SECONDS : the process has ended (or is a zombie that xsm, its
# parent, has not reaped yet) within that time.
ended() {
    local _
    for _ in $(seq $(($2 * 100))); do
        [ -e "/proc/$1" ] || return 0
        [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" = Z ] && return 0
        sleep 0.01
    done
    return 1
}
# is_rex FILE : the file holds Rex's record (30 years old).
is_rex() {
    grep -qE '^"Rex" +30 ' "$1" 2>/dev/null
}
# saved_anew : "dragon.dat" holds Rex as the program saved it.
saved_anew() {
    is_rex "$folder/dragon.dat" && [ "$(cat "$folder/dragon.dat")" != "$prepared" ]
}

start_xvfb
folder=$scratch/pet
prepared=$(record Rex 30 500 500 2000 2000)
printf '%s' "$prepared" >"$folder/dragon.dat"

# The session's first start: xsm runs its start-up file's commands; the
# program starts in the pet's folder, as its launcher does.
cat >"$scratch/start-pet" <<EOF
#!/bin/sh
cd "$folder" || exit 1
echo \$\$ >"$scratch/first.pid"
exec "$program" >>"$scratch/program.log" 2>&1
EOF
chmod +x "$scratch/start-pet"
echo "$scratch/start-pet" >"$HOME/.xsmstartup"
(cd "$HOME" && exec xsm >"$scratch/xsm.log" 2>&1) &
xsm=$!
desktop_pids+=("$xsm")
wait_for 20 test -s "$scratch/first.pid" || fail "xsm did not start the program"
pid=$(cat "$scratch/first.pid")
desktop_pids+=("$pid")
main_window "$pid" Rex >/dev/null
manager=$(shown '^xsm: ')

# --- 1. Checkpoint ---------------------------------------------------------
# The main window's widgets: Client List, Session Log; Checkpoint, Shutdown.
# The save dialog's: the session's name; the save type; the interaction;
# then its Checkpoint (or Shutdown), Help and Cancel.
click "$manager" 3
dialog=$(shown '^Checkpoint$')
click "$dialog" 2
# With no window manager the keys go to the window with the focus.
xdotool windowfocus --sync "$dialog"
xdotool type --delay 30 pet
click "$dialog" 11
wait_for 10 saved_anew ||
    fail "the checkpoint did not save the pet: $(cat -A "$folder/dragon.dat")"
wait_for 10 session_saved none || fail "xsm saved no session \"pet\""
# The program used to end 3 s after a checkpoint: it must still be there.
sleep 4
kill -0 "$pid" 2>/dev/null || fail "the program ended after the checkpoint"
find_window "$pid" '^Rex$' >/dev/null || fail "the pet's window is gone after the checkpoint"
grep -qF "$program" "$HOME/.XSM-pet" || fail "the session does not restart $program:
$(cat -A "$HOME/.XSM-pet")"
grep -qF "$folder" "$HOME/.XSM-pet" || fail "the session does not name the pet's folder:
$(cat -A "$HOME/.XSM-pet")"
say "Checkpoint: dragon.dat saved, the pet still runs 4 s later; the session restarts $program in the pet's folder"

# A second checkpoint, of the "Local" kind (Qt asks only for the state, not
# for the data), saves again.
rm "$folder/dragon.dat"
before=$(stat -c %.9Y "$HOME/.XSM-pet")
click "$manager" 3
dialog=$(shown '^Checkpoint$')
click "$dialog" 4
click "$dialog" 11
wait_for 10 is_rex "$folder/dragon.dat" || fail "the second checkpoint (Local) did not save the pet"
wait_for 10 session_saved "$before" || fail "xsm did not save the session again"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the second checkpoint"
say "a second checkpoint, Local: dragon.dat saved again"

# --- 2. Shutdown -----------------------------------------------------------
# What the program writes from here on is the shutdown's.
rm "$folder/dragon.dat"
read -r x y <<<"$(widgets "$manager" | sed -n 4p)"
menu=
for _ in 1 2 3 4 5; do
    xdotool mousemove "$x" "$y" mousedown 1
    menu=$(menu_shown) && break
    xdotool mouseup 1
    sleep 0.5
done
[ -n "$menu" ] || fail "xsm's Shutdown menu did not open"
read -r x y w h <<<"$menu"
# Its first entry: "With Checkpoint".
xdotool mousemove $((x + w / 2)) $((y + h / 4)) mouseup 1
dialog=$(shown '^Shutdown$')
started=$(date +%s%N)
click "$dialog" 11
ended "$pid" 10 || fail "the program still runs 10 s after the shutdown"
took=$((($(date +%s%N) - started) / 1000000))
is_rex "$folder/dragon.dat" || fail "the shutdown did not save the pet"
[ ! -e "$folder/dragon.dat.lock" ] || fail "the lock stays after the shutdown"
wait_end "$xsm" 10 || fail "xsm still runs 10 s after the shutdown"
say "Shutdown: dragon.dat saved, the program ended $took ms after the click, and xsm with it"

# --- 3. The session restored ----------------------------------------------
saved=$(cat "$folder/dragon.dat")
(cd "$HOME" && exec xsm -session pet >"$scratch/xsm2.log" 2>&1) &
xsm=$!
desktop_pids+=("$xsm")
window=
for _ in $(seq 400); do
    window=$(xdotool search --onlyvisible --class '^scalewick$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || fail "the restored session did not start the program: $(cat "$scratch/xsm2.log")"
pid=$(xdotool getwindowpid "$window")
desktop_pids+=("$pid")
[ "$(readlink "/proc/$pid/cwd")" = "$folder" ] ||
    fail "the restored program runs in $(readlink "/proc/$pid/cwd"), not in the pet's folder"
[ "$(tr '\0' '\n' <"/proc/$pid/cmdline" | head -n1)" = "$program" ] ||
    fail "the restored session started $(tr '\0' ' ' <"/proc/$pid/cmdline")"
tr '\0' '\n' <"/proc/$pid/cmdline" | grep -qx -- -session ||
    fail "the restored program did not rejoin its session"
main_window "$pid" Rex >/dev/null
[ ! -e "$HOME/dragon.dat" ] || fail "the restored program made a pet in the manager's folder"
[ "$(cat "$folder/dragon.dat")" = "$saved" ] || fail "the restored program replaced the pet"
say "restored: $program -session ... in the pet's folder, showing Rex without asking for a name"

# --- 4. The pet's folder moved away since the session was saved -----------
# The session manager can't enter the folder and starts the program in its
# own: there the program must make no pet, and say why it shows none.
# xsm rewrites the session as its clients leave: the one saved at the
# shutdown is put back once both have ended.
cp "$HOME/.XSM-pet" "$scratch/session"
kill -TERM "$pid"
ended "$pid" 10 || fail "the restored program did not end on SIGTERM"
kill -TERM "$xsm"
wait_end "$xsm" 10 || fail "xsm did not end on SIGTERM"
cp "$scratch/session" "$HOME/.XSM-pet"
grep -qF -- "--restore-in=$folder" "$HOME/.XSM-pet" || fail "the session does not name the pet's folder in its command:
$(cat -A "$HOME/.XSM-pet")"
saved=$(cat "$folder/dragon.dat")
mv "$folder" "$scratch/moved"
# What is in the manager's folder, but for xsm's own files.
not_xsms() { find "$HOME" -mindepth 1 -maxdepth 1 ! -iname '.xsm*' | sort; }
before=$(not_xsms)
(cd "$HOME" && exec xsm -session pet >"$scratch/xsm3.log" 2>&1) &
xsm=$!
desktop_pids+=("$xsm")
box=
for _ in $(seq 400); do
    box=$(xdotool search --onlyvisible --class '^scalewick$' 2>/dev/null | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.05
done
[ -n "$box" ] || fail "the program restored without its folder showed nothing: $(cat "$scratch/program.log")"
pid=$(xdotool getwindowpid "$box")
desktop_pids+=("$pid")
[ "$(xdotool getwindowname "$box")" = Scalewick ] ||
    fail "the program restored without its folder shows \"$(xdotool getwindowname "$box")\", not a box"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
ended "$pid" 10 || fail "the program restored without its folder still runs after its box"
[ "$(not_xsms)" = "$before" ] || fail "the program restored without its folder wrote in $HOME:
$(ls -la "$HOME")"
[ ! -e "$folder" ] || fail "the program restored without its folder made $folder again"
[ "$(cat "$scratch/moved/dragon.dat")" = "$saved" ] || fail "the moved pet was replaced"
say "restored after the pet's folder moved: a box says so, nothing is written anywhere"
