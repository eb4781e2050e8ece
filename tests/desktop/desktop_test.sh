#!/usr/bin/env bash
# The real program on a real X server, as a desktop ends it and starts it
# again:
#   1. a saved pet, then SIGTERM, SIGINT, SIGHUP, and the X server killed:
#      each leaves "dragon.dat" holding the record the close box writes
#      (the pet as the start-up left it), and no temporary file or folder;
#   2. a second start in the same folder ends by itself within seconds,
#      opens and writes nothing there, and brings the first copy's
#      minimised window back; a lock left by a killed copy is taken over;
#      the first copy's X connection sends a whole frame without waiting.
#
#   tests/desktop/desktop_test.sh [build dir]
#
# SCALEWICK_TEST_DISPLAY picks the first display to try (default: free
# ones, as Xvfb reports them).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
program=$build/scalewick
# shellcheck source=../../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
fail() { echo "desktop test: FAILED: $*" >&2; exit 1; }
say() { echo "desktop test: $*"; }

need Xvfb xdpyinfo xdotool openbox strace ss
[ -x "$program" ] || fail "no program at $program"
unset QT_QPA_PLATFORM PULSE_SERVER

# start_pet FOLDER: the program in that folder (pid in pid), its own
# temporary folder beside.
pid=
start_pet() {
    mkdir -p "$1/tmp"
    (cd "$1" && TMPDIR="$1/tmp" exec "$program" >>"$1/out" 2>&1) &
    pid=$!
    desktop_pids+=("$pid")
}

leftovers() {
    local folder=$1
    find "$folder/tmp" -mindepth 1 -maxdepth 1 -name 'scalewick-*' | sed 's/^/  /'
    find "$folder" -maxdepth 1 -name '.dragon.dat.scalewick-save-*' | sed 's/^/  /'
}

saved=$(record Rex 30 500 500 2000 2000)
# The start-up's needs tick of a pet of 30: hunger 25 and fatigue 20 up.
expected=$(record Rex 30 525 520 2000 2000)

# --- 1. the session ends ---------------------------------------------------
start_xvfb
for how in TERM INT HUP display; do
    folder=$scratch/end-$how
    mkdir -p "$folder"
    printf '%s' "$saved" >"$folder/dragon.dat"
    start_pet "$folder"
    main_window "$pid" Rex >/dev/null
    if [ "$how" = display ]; then
        kill -9 "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null || true
    else
        kill -"$how" "$pid"
    fi
    wait_end "$pid" 10 || fail "SIGNAL $how: the program is still running 10 s later"
    [ "$(cat "$folder/dragon.dat")" = "$expected" ] ||
        fail "$how: dragon.dat is not the close box's record:
$(cat -A "$folder/dragon.dat")
expected:
$(printf '%s' "$expected" | cat -A)"
    left=$(leftovers "$folder")
    [ -z "$left" ] || fail "$how: temporary files left behind:
$left"
    if [ "$how" = display ]; then
        say "X server killed: exit $end_status, the close box's record saved, nothing left behind"
    else
        [ "$end_status" -eq 0 ] || fail "SIG$how: exit status $end_status"
        [ ! -e "$folder/dragon.dat.lock" ] || fail "SIG$how: the lock file stays"
        say "SIG$how: ended at once (exit 0), the close box's record saved, nothing left behind"
    fi
done

# --- 2. a second start in the same folder --------------------------------
start_xvfb
openbox >/dev/null 2>&1 &
desktop_pids+=($!)
folder=$scratch/twice
mkdir -p "$folder"
printf '%s' "$saved" >"$folder/dragon.dat"
start_pet "$folder"
first=$pid
main=$(main_window "$first" Rex)
# A frame of the sleeping pet (about 66 KB of pixels) leaves for the X
# server without the program waiting for it to be read: a local socket
# takes more only while at most a quarter of its send buffer is in flight.
sndbuf=$(ss -xmp | awk -v p="pid=$first," 'index($0, p) {if (!match($0, /tb[0-9]+/)) {getline; match($0, /tb[0-9]+/)}
    if (RSTART) print substr($0, RSTART + 2, RLENGTH - 2)}' | sort -n | tail -n1)
[ "${sndbuf:-0}" -ge $((4 * 67100)) ] ||
    fail "the X connection's send buffer is ${sndbuf:-unknown} bytes: a frame waits for the server"
say "X connection: a send buffer of $sndbuf bytes, four frames of the sleeping pet"
sleep 1 # the window manager has framed it
xdotool windowminimize --sync "$main"
find_window "$first" '^Rex$' >/dev/null 2>&1 && fail "the first copy's window did not minimise"
before=$(stat -c '%i %Y %s' "$folder/dragon.dat"; cat "$folder/dragon.dat")
listing=$(ls -A "$folder")

(cd "$folder" && exec strace -f -qq -e trace=%file -o "$scratch/second.trace" "$program" >"$scratch/second.out" 2>&1) &
second=$!
desktop_pids+=("$second")
wait_end "$second" 10 || fail "the second start is still running 10 s later"
[ "$end_status" -eq 0 ] || fail "the second start ended with status $end_status: $(cat "$scratch/second.out")"
grep -q 'dragon\.dat"' "$scratch/second.trace" &&
    fail "the second start touched dragon.dat: $(grep 'dragon\.dat"' "$scratch/second.trace")"
[ "$(stat -c '%i %Y %s' "$folder/dragon.dat"; cat "$folder/dragon.dat")" = "$before" ] ||
    fail "dragon.dat changed"
[ "$(ls -A "$folder")" = "$listing" ] || fail "the folder changed: $(ls -A "$folder")"
find_window "$first" '^Rex$' >/dev/null || fail "the first copy's window was not brought back"
kill -0 "$first" || fail "the first copy ended"
say "second start: ended by itself (exit 0), touched no dragon.dat, the first copy's window is back"

# The first copy is killed outright: its lock stays, and the next start
# takes it over.
kill -9 "$first"
wait "$first" 2>/dev/null || true
[ -e "$folder/dragon.dat.lock" ] || fail "no lock file to take over"
left_by_first=$(cat "$folder/dragon.dat")
start_pet "$folder"
third=$pid
main_window "$third" Rex >/dev/null
kill -0 "$third" || fail "the start after a killed copy ended"
kill -TERM "$third"
wait_end "$third" 10 || fail "the new owner did not end on SIGTERM"
# Its start-up's needs tick changed the pet, and the end saved it.
[ "$(cat "$folder/dragon.dat")" != "$left_by_first" ] || fail "the new owner did not save its pet"
grep -q '^"Rex" ' "$folder/dragon.dat" || fail "the new owner saved another pet: $(cat -A "$folder/dragon.dat")"
say "a killed copy's lock was taken over; the new copy ran and saved"
