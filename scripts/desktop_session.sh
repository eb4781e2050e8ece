# shellcheck shell=bash
# Shared by everything that runs the real program on a real display server
# (the desktop tests, the blink check, the benchmarks; sourced, after
# `set -euo pipefail`): a scratch folder with its own home and runtime
# folders, private Xvfb or weston servers, a pet to start from, the
# program's windows found from outside, and the end of every process
# started, whatever happens.
#
# A test skips (exit 77) when a tool it needs is not installed; ./test
# installs them all (scripts/packages.sh).
#
# Environment: SCALEWICK_TEST_DISPLAY, the first X display to try (else
# the X server picks a free one); SCALEWICK_TEST_WAYLAND, the prefix of the Wayland socket's
# name (default scalewick-test); SCALEWICK_TEST_KEEP=1 keeps the scratch
# folder (its logs and pictures) and prints where it is.

# shellcheck source=end_processes.sh
. "$(dirname "${BASH_SOURCE[0]}")/end_processes.sh"

desktop_pids=()
scratch=$(mktemp -d "${TMPDIR:-/tmp}/scalewick-desktop.XXXXXX")

desktop_cleanup() {
    local status=$?
    end_processes "${desktop_pids[@]}"
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        local log
        for log in "$scratch"/*.log; do
            [ -s "$log" ] || continue
            echo "--- $(basename "$log")"
            tail -n 30 "$log"
        done
    fi
    if [ "${SCALEWICK_TEST_KEEP:-0}" = 1 ]; then
        echo "kept $scratch"
    else
        rm -rf "$scratch"
    fi
    exit "$status"
}
trap desktop_cleanup EXIT
trap 'exit 143' TERM INT

mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/pet"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY DISPLAY SESSION_MANAGER

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# need TOOL... : skips the test unless every tool is there.
need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1 && [ ! -x "$tool" ]; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

# The system's Python, which has the gi bindings (a Python of one's own
# in PATH may not).
python=/usr/bin/python3
need_atspi() {
    need "$python" dbus-daemon /usr/libexec/at-spi-bus-launcher
    "$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
        2>/dev/null || { echo "SKIP: the Atspi bindings (gir1.2-atspi-2.0, python3-gi) are missing"; exit 77; }
}

# start_session_bus : a D-Bus session bus of the test's own (the
# accessibility bus is started from it on demand, and ends with it); sets
# DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
    local info
    info=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) ||
        fail "no session bus"
    desktop_pids+=("$(sed -n 2p <<<"$info")")
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$info")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_xvfb [GEOMETRY] : a private X server (default 1024x768); sets and
# exports DISPLAY, and xvfb_pid. It takes the first free display from
# SCALEWICK_TEST_DISPLAY (":N" or "N") where that is set, else one that
# the server itself finds free. It does not reset when its last client
# leaves, so settings made by one command (monitors) stay. Called again,
# it starts another server (the one before may have been killed).
xvfb_pid=
# shellcheck disable=SC2034 # xvfb_pid is read by the scripts that source this
start_xvfb() {
    local geometry=${1:-1024x768} number pid _
    if [ -z "${SCALEWICK_TEST_DISPLAY:-}" ]; then
        exec 3>"$scratch/display"
        Xvfb -displayfd 3 -screen 0 "${geometry}x24" -noreset -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
        pid=$!
        exec 3>&-
        desktop_pids+=("$pid")
        for _ in $(seq 100); do
            [ -s "$scratch/display" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        number=$(head -n1 "$scratch/display")
        { [ -n "$number" ] && DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; } || fail "Xvfb did not start"
        export DISPLAY=":$number"
        xvfb_pid=$pid
        return 0
    fi
    number=${SCALEWICK_TEST_DISPLAY#:}
    for (( ; number < ${SCALEWICK_TEST_DISPLAY#:} + 20; number++)); do
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        Xvfb ":$number" -screen 0 "${geometry}x24" -noreset -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
        pid=$!
        desktop_pids+=("$pid")
        for _ in $(seq 100); do
            DISPLAY=":$number" xdpyinfo >/dev/null 2>&1 && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        # Two checks run at once may start a server on the same number:
        # the one whose pid the lock file holds has it, the other ends.
        if kill -0 "$pid" 2>/dev/null && DISPLAY=":$number" xdpyinfo >/dev/null 2>&1 &&
            [ "$(tr -d ' ' <"/tmp/.X$number-lock" 2>/dev/null)" = "$pid" ]; then
            export DISPLAY=":$number"
            xvfb_pid=$pid
            return 0
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    fail "no free X display from $SCALEWICK_TEST_DISPLAY"
}

# start_weston : weston's headless back end on a socket of its own; sets
# WAYLAND_DISPLAY.
start_weston() {
    local socket="${SCALEWICK_TEST_WAYLAND:-scalewick-test}-$$" pid _
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
        >"$scratch/weston.log" 2>&1 &
    pid=$!
    desktop_pids+=("$pid")
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
        kill -0 "$pid" 2>/dev/null || fail "weston did not start"
        sleep 0.05
    done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston made no socket"
    export WAYLAND_DISPLAY="$socket"
}

# The pet the tests start from: Ember, twelve years old.
pet_record='"Ember"   12   800   600   1500   1700   1   5000 '
write_pet() {
    printf '%s\r\n' "$pet_record" >"$scratch/pet/dragon.dat"
}

# record NAME AGE HUNGER FATIGUE HEALTH HAPPINESS : the record's bytes
# exactly as the program writes them (print zones of 14 columns, sounds
# on, 5 s between them), with its CR LF.
record() {
    local line="\"$1\"" v pad
    shift
    for v in "$@" 1 5000; do
        pad=$(( (${#line} + 13) / 14 * 14 - ${#line} ))
        line+=$(printf '%*s %s ' "$pad" '' "$v")
    done
    printf '%s\r\n' "$line"
}

# find_window PID CAPTION : a visible window of that process whose caption
# matches the pattern, for at most 20 s.
find_window() {
    local w _
    for _ in $(seq 400); do
        w=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# main_window PID NAME : the main window of a pet called NAME. The title
# is clicked away at once, as a user would, and again until it goes (a
# click before the window manager has framed it is lost).
main_window() {
    local title main _
    title=$(find_window "$1" '.') || fail "the program showed no window"
    for _ in $(seq 40); do
        main=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n1 || true)
        [ -n "$main" ] && { echo "$main"; return 0; }
        xdotool mousemove --window "$title" 100 100 click 1 2>/dev/null || true
        sleep 0.5
    done
    fail "no main window for $2"
}

# wait_end PID SECONDS : the process has ended within that time; its exit
# status in end_status.
end_status=
# shellcheck disable=SC2034 # end_status is read by the scripts that source this
wait_end() {
    local _
    for _ in $(seq $(($2 * 20))); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$1" 2>/dev/null && return 1
    end_status=0
    wait "$1" || end_status=$?
    return 0
}

# wait_for SECONDS COMMAND... : runs the command until it succeeds.
wait_for() {
    local seconds=$1 _
    shift
    for _ in $(seq $((seconds * 20))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}
