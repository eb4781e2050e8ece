#!/usr/bin/env bash
# The real program on a real X server, as a desktop ends it and starts it
# again:
#   1. a saved pet, then SIGTERM, SIGINT, SIGHUP, and the X server killed:
#      each leaves "dragon.dat" holding the record the close box writes
#      (the pet as the start-up left it), and no temporary file or folder;
#   2. a second start in the same folder ends by itself within seconds,
#      opens and writes nothing there, and brings the first copy's
#      minimised window back; a lock left by a killed copy is taken over.
#
#   tests/desktop/desktop_test.sh [build dir]
#
# SCALEWICK_XVFB_DISPLAY picks the display number base (default: free
# ones, as Xvfb reports them).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
program=$build/scalewick
work=$(mktemp -d "${TMPDIR:-/tmp}/sw-desktop.XXXXXX")
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "desktop test: FAILED: $*" >&2; exit 1; }
say() { echo "desktop test: $*"; }

for tool in Xvfb xdotool openbox strace; do
    command -v "$tool" >/dev/null || fail "missing $tool"
done
[ -x "$program" ] || fail "no program at $program"

unset QT_QPA_PLATFORM WAYLAND_DISPLAY PULSE_SERVER SESSION_MANAGER
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# start_x: an X server of its own (and its pid in xpid), for at most 5 s.
xpid=
start_x() {
    if [ -n "${SCALEWICK_XVFB_DISPLAY:-}" ]; then
        Xvfb "$SCALEWICK_XVFB_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        xpid=$!
        DISPLAY=$SCALEWICK_XVFB_DISPLAY
    else
        rm -f "$work/display"
        exec 3>"$work/display"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        xpid=$!
        exec 3>&-
        for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
        DISPLAY=:$(head -n1 "$work/display")
    fi
    pids+=("$xpid")
    export DISPLAY
    for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
    xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"
}

# record NAME AGE HUNGER FATIGUE HEALTH HAPPINESS: the record's bytes as
# the program writes them (print zones of 14 columns), sounds on, 5 s.
record() {
    local line="\"$1\"" v pad
    shift
    for v in "$@" 1 5000; do
        pad=$(( (${#line} + 13) / 14 * 14 - ${#line} ))
        line+=$(printf '%*s %s ' "$pad" '' "$v")
    done
    printf '%s\r\n' "$line"
}

# start_pet FOLDER: the program in that folder (pid in pid), its own
# temporary folder beside.
pid=
start_pet() {
    mkdir -p "$1/tmp"
    (cd "$1" && TMPDIR="$1/tmp" exec "$program" >>"$1/out" 2>&1) &
    pid=$!
    pids+=("$pid")
}

# find_window PID NAME: a visible window of that process with that
# caption, for at most 20 s.
find_window() {
    local w
    for _ in $(seq 400); do
        w=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# main_window PID: skips the title with a click; the main window's id.
main_window() {
    local title main
    title=$(find_window "$1" '.') || fail "the program showed no window"
    main=$(find_window "$1" '^Rex$' 2>/dev/null) || true
    if [ -z "$main" ]; then
        xdotool mousemove --window "$title" 100 100 click 1
        main=$(find_window "$1" '^Rex$') || fail "no main window"
    fi
    echo "$main"
}

# wait_end PID SECONDS: the process has ended within that time; its exit
# status in status.
status=
wait_end() {
    local i
    for i in $(seq $(( $2 * 20 ))); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$1" 2>/dev/null && return 1
    status=0
    wait "$1" || status=$?
    return 0
}

leftovers() {
    local folder=$1
    find "$folder/tmp" -mindepth 1 -maxdepth 1 -name 'scalewick-*' | sed 's/^/  /'
    find "$folder" -maxdepth 1 -name 'dragon.dat.tmp*' | sed 's/^/  /'
}

saved=$(record Rex 30 500 500 2000 2000)
# The start-up's needs tick of a pet of 30: hunger 25 and fatigue 20 up.
expected=$(record Rex 30 525 520 2000 2000)

# --- 1. the session ends ---------------------------------------------------
start_x
for how in TERM INT HUP display; do
    folder=$work/end-$how
    mkdir -p "$folder"
    printf '%s' "$saved" >"$folder/dragon.dat"
    start_pet "$folder"
    main_window "$pid" >/dev/null
    if [ "$how" = display ]; then
        kill -9 "$xpid"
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
        say "X server killed: exit $status, the close box's record saved, nothing left behind"
    else
        [ "$status" -eq 0 ] || fail "SIG$how: exit status $status"
        [ ! -e "$folder/dragon.dat.lock" ] || fail "SIG$how: the lock file stays"
        say "SIG$how: ended at once (exit 0), the close box's record saved, nothing left behind"
    fi
done

# --- 2. a second start in the same folder --------------------------------
start_x
openbox >/dev/null 2>&1 &
pids+=($!)
folder=$work/twice
mkdir -p "$folder"
printf '%s' "$saved" >"$folder/dragon.dat"
start_pet "$folder"
first=$pid
main=$(main_window "$first")
sleep 1 # the window manager has framed it
xdotool windowminimize --sync "$main"
find_window "$first" '^Rex$' >/dev/null 2>&1 && fail "the first copy's window did not minimise"
before=$(stat -c '%i %Y %s' "$folder/dragon.dat"; cat "$folder/dragon.dat")
listing=$(ls -A "$folder")

(cd "$folder" && exec strace -f -qq -e trace=%file -o "$work/second.trace" "$program" >"$work/second.out" 2>&1) &
second=$!
pids+=("$second")
wait_end "$second" 10 || fail "the second start is still running 10 s later"
[ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$work/second.out")"
grep -q 'dragon\.dat"' "$work/second.trace" &&
    fail "the second start touched dragon.dat: $(grep 'dragon\.dat"' "$work/second.trace")"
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
main_window "$third" >/dev/null
kill -0 "$third" || fail "the start after a killed copy ended"
kill -TERM "$third"
wait_end "$third" 10 || fail "the new owner did not end on SIGTERM"
# Its start-up's needs tick changed the pet, and the end saved it.
[ "$(cat "$folder/dragon.dat")" != "$left_by_first" ] || fail "the new owner did not save its pet"
grep -q '^"Rex" ' "$folder/dragon.dat" || fail "the new owner saved another pet: $(cat -A "$folder/dragon.dat")"
say "a killed copy's lock was taken over; the new copy ran and saved"
