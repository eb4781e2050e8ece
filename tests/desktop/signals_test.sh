#!/usr/bin/env bash
# The real program under Xvfb, one case a row: what happens to it, whether
# it must end or live on, and what "dragon.dat" holds after.
#   quit    SIGQUIT (Ctrl+\): saves as SIGTERM does, ends with exit 0 and
#           takes its lock away;
#   USR1... every other signal whose default ends a process, sent with
#           kill: the same (SIGSEGV and SIGABRT too, when they come from
#           another process);
#   pipe    SIGPIPE: ignored, the pet lives on (a SIGTERM then saves);
#   stderr  standard error on a pipe whose reader has gone, and the program
#           writes to it: each line fails, the pet lives on (a SIGTERM then
#           saves).
# (SIGTERM, SIGINT, SIGHUP and the X server's end are in desktop_test.sh.)
#
#   tests/desktop/signals_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
say() { echo "signals test: $*"; }

need Xvfb xdpyinfo xdotool strace
unset QT_QPA_PLATFORM PULSE_SERVER

prepared=$(record Rex 30 500 500 2000 2000)
# The start-up's needs tick of a pet of 30: hunger 25 and fatigue 20 up.
expected=$(record Rex 30 525 520 2000 2000)

start_xvfb
#    case    the program then   what dragon.dat holds after
cases='quit    ends              the start-up record
USR1    ends              the start-up record
USR2    ends              the start-up record
ALRM    ends              the start-up record
VTALRM  ends              the start-up record
PROF    ends              the start-up record
IO      ends              the start-up record
PWR     ends              the start-up record
XCPU    ends              the start-up record
XFSZ    ends              the start-up record
STKFLT  ends              the start-up record
SYS     ends              the start-up record
TRAP    ends              the start-up record
SEGV    ends              the start-up record
ABRT    ends              the start-up record
RTMIN+3 ends              the start-up record
RTMAX   ends              the start-up record
pipe    lives             the start-up record
stderr  lives             the start-up record'
while read -r how fate _ <&3; do
    folder=$scratch/$how
    mkdir -p "$folder"
    printf '%s' "$prepared" >"$folder/dragon.dat"
    if [ "$how" = stderr ]; then
        # Every log line of Qt's goes to standard error, a pipe whose
        # reader leaves as soon as the program has opened it.
        mkfifo "$folder/err"
        (cd "$folder" && QT_LOGGING_RULES='*.debug=true' exec strace -qq -o "$folder/trace" \
            -e trace=write -e signal=PIPE "$program" >"$folder/out" 2>"$folder/err") &
        exec 4<"$folder/err"
        exec 4<&-
        tracer=$!
        desktop_pids+=("$tracer")
        wait_for 10 pgrep -P "$tracer" || fail "$how: the program did not start"
        pid=$(pgrep -P "$tracer")
        # strace ends with the program's exit status.
        ending=$tracer
    else
        (cd "$folder" && exec "$program" >"$folder/out" 2>&1) &
        pid=$!
        ending=$pid
    fi
    desktop_pids+=("$pid")
    main_window "$pid" Rex >/dev/null
    case $how in
    quit) kill -QUIT "$pid" ;;
    [A-Z]*) kill -s "$how" "$pid" ;;
    pipe) kill -PIPE "$pid" ;;
    stderr) wait_for 10 grep -q '^write(2, .*EPIPE' "$folder/trace" ||
        fail "$how: the program wrote nothing to its standard error" ;;
    esac
    if [ "$fate" = lives ]; then
        sleep 1
        kill -0 "$pid" 2>/dev/null || fail "$how: the program ended"
        find_window "$pid" '^Rex$' >/dev/null || fail "$how: the pet's window is gone"
        kill -TERM "$pid"
    fi
    wait_end "$ending" 10 || fail "$how: the program is still running 10 s later"
    [ "$end_status" -eq 0 ] || fail "$how: exit status $end_status"
    [ "$(cat "$folder/dragon.dat")" = "$expected" ] ||
        fail "$how: dragon.dat is not the close box's record: $(cat -A "$folder/dragon.dat")"
    [ ! -e "$folder/dragon.dat.lock" ] || fail "$how: the lock file stays"
    say "$how: the program $fate, dragon.dat holds the close box's record, no lock left"
done 3<<<"$cases"
