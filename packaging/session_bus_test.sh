#!/usr/bin/env bash
# The real program on a private X server, twice:
#   1. where no session bus exists (none named, none in XDG_RUNTIME_DIR)
#      and D-Bus could autolaunch one (dbus-launch on the PATH): once the
#      program has ended, no process it started is left, above all no
#      dbus-launch or dbus-daemon, and nothing is written under HOME;
#   2. inside a session (dbus-run-session): it still joins the session bus,
#      as a screen reader needs.
# The processes the program starts are told apart from everything else on
# the machine by a mark in their environment, which children inherit.
#
#   session_bus_test.sh PROGRAM
# Environment: SCALEWICK_TEST_DISPLAY (":N"), the first X display to try;
# by default Xvfb takes the first free one (scripts/desktop_session.sh).
set -euo pipefail
program=$(readlink -f "$1")
for tool in Xvfb xdpyinfo xwininfo dbus-launch dbus-run-session dbus-send; do
    if ! command -v "$tool" >/dev/null; then
        echo "session_bus_test: $tool is missing (xvfb, x11-utils, dbus, dbus-x11)" >&2
        exit 77
    fi
done

# shellcheck source=../scripts/desktop_session.sh
. "$(dirname "$0")/../scripts/desktop_session.sh"
start_xvfb
display=$DISPLAY
# From here a failed check is counted, and the next one still runs.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mark="scalewick-bus-test-$$-$RANDOM"
# Every live process that carries this run's mark, as "pid:name".
marked() {
    local environ pid
    while IFS= read -r environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] || echo "$pid:$(cat "/proc/$pid/comm" 2>/dev/null)"
    done < <(grep -lzx "SCALEWICK_BUS_TEST_MARK=$mark" /proc/[0-9]*/environ 2>/dev/null || true)
}
# Waits for a window named "Scalewick" (the title screen or the name box).
wait_for_window() {
    for _ in $(seq 150); do
        xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '("scalewick" ' && return 0
        sleep 0.1
    done
    return 1
}

# The detector sees an autolaunched bus: start one as autolaunch does, on
# purpose, and end it again.
eval "$(env SCALEWICK_BUS_TEST_MARK="$mark" DISPLAY="$display" HOME="$scratch" \
    dbus-launch --sh-syntax)"
found=$(marked)
kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
for p in $found; do kill "${p%%:*}" 2>/dev/null || true; done
unset DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID DBUS_SESSION_BUS_WINDOWID
case "$found" in *dbus-daemon*) ;; *) fail "the check does not see a bus started by dbus-launch" ;; esac
for _ in $(seq 50); do [ -z "$(marked)" ] && break; sleep 0.1; done
rm -rf "$scratch/.dbus"

# 1. No session bus anywhere.
home="$scratch/home"
mkdir -p "$home" "$scratch/run" "$scratch/pet"
chmod 700 "$scratch/run"
(cd "$scratch/pet" && exec env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    SCALEWICK_BUS_TEST_MARK="$mark" HOME="$home" XDG_RUNTIME_DIR="$scratch/run" \
    DISPLAY="$display" "$program" >"$scratch/no-bus.log" 2>&1) &
pid=$!
wait_for_window || fail "no window within 15 s: $(cat "$scratch/no-bus.log")"
sleep 1 # what Qt does once the window shows (the accessibility bridge)
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
sleep 0.5
left=$(marked)
if [ -n "$left" ]; then
    fail "left running after the program ended: $left"
    for p in $left; do kill "${p%%:*}" 2>/dev/null || true; done
fi
[ -e "$home/.dbus" ] && fail "D-Bus wrote under HOME: $(find "$home/.dbus")"

# 2. Inside a session: the program is one of the bus's connections.
cat >"$scratch/in-session.sh" <<'SESSION'
set -u
cd "$SCRATCH/pet"
"$PROGRAM" >"$SCRATCH/bus.log" 2>&1 &
pid=$!
for _ in $(seq 150); do
    xwininfo -root -tree 2>/dev/null | grep -q '("scalewick" ' && break
    sleep 0.1
done
joined=no
for _ in $(seq 50); do
    names=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.ListNames | sed -n 's/.*string "\(:[^"]*\)".*/\1/p')
    for name in $names; do
        owner=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null |
            sed -n 's/.*uint32 //p')
        [ "$owner" = "$pid" ] && joined=yes
    done
    [ "$joined" = yes ] && break
    sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
echo "$joined"
SESSION
joined=$(env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    SCRATCH="$scratch" PROGRAM="$program" HOME="$home" XDG_RUNTIME_DIR="$scratch/run" \
    DISPLAY="$display" dbus-run-session -- bash "$scratch/in-session.sh" 2>&1 || true)
[ "$(echo "$joined" | tail -n1)" = yes ] || fail "inside a session, the program did not join its bus: $joined $(cat "$scratch/bus.log")"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "session bus: none left behind without one, joined with one"
