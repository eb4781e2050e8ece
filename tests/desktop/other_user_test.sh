#!/usr/bin/env bash
# The real program run by one local user (the owner, "nobody") while
# another ("daemon") tries to keep the owner from the pet. Each case: what
# the other user does first, what the owner's start must do.
#
#   squat the socket    the other user listens on the name the owner's copy
#                       would use, answering "ok": the owner's pet starts
#                       all the same, and a second start of the owner's
#                       finds the first one, not the squatter
#   lock, held          in a shared folder (mode 1777) the other user's
#                       world-writable "dragon.dat.lock", locked: the start
#                       says plainly whose file stands in the way, and
#                       never that the owner's dragon runs or does not answer
#   lock, private       the same with a lock file the owner may not open
#
# Only root can act as two users; as anyone else the test skips.
#
#   tests/desktop/other_user_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
say() { echo "other user test: $*"; }

need Xvfb xdpyinfo xdotool setpriv /usr/bin/python3
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: only root can run the program as two other users"
    exit 77
fi
if ! id nobody >/dev/null 2>&1 || ! id daemon >/dev/null 2>&1; then
    echo "SKIP: no users \"nobody\" and \"daemon\" to run as"
    exit 77
fi
unset QT_QPA_PLATFORM PULSE_SERVER
owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
other=(setpriv --reuid=daemon --regid=daemon --clear-groups)
chmod 755 "$scratch"
# Both users must reach the program (a build under a private folder).
if ! "${owner[@]}" test -x "$program"; then
    echo "SKIP: the user nobody cannot run $program"
    exit 77
fi

start_xvfb
saved=$(record Rex 30 500 500 2000 2000)

# start_owner FOLDER OUT : the owner's copy, in FOLDER; its pid in `pid`.
pid=
start_owner() {
    local home=$scratch/owner-home run=$scratch/owner-run
    mkdir -p "$home" "$run"
    chmod 700 "$run"
    chown nobody:nogroup "$home" "$run"
    (cd "$1" && exec env HOME="$home" XDG_RUNTIME_DIR="$run" "${owner[@]}" "$program" >"$2" 2>&1) &
    pid=$!
    desktop_pids+=("$pid")
}

# --- the socket's usual name, taken first ---------------------------------
folder=$scratch/own
mkdir -p "$folder"
printf '%s' "$saved" >"$folder/dragon.dat"
chown -R nobody:nogroup "$folder"
read -r dev ino <<<"$(stat -c '%d %i' "$folder")"
name=$(printf 'scalewick-%d-%x-%x' "$(id -u nobody)" "$dev" "$ino")
"${other[@]}" /usr/bin/python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind("\0" + sys.argv[1])
s.listen(64)
print("listening", flush=True)
while True:
    c, _ = s.accept()
    try:
        c.sendall(b"ok\n")
    except OSError:
        pass
    c.close()
' "$name" >"$scratch/squatter.log" 2>&1 &
desktop_pids+=($!)
wait_for 5 grep -q listening "$scratch/squatter.log" || fail "the other user could not take the name $name"

start_owner "$folder" "$scratch/first.log"
first=$pid
main_window "$first" Rex >/dev/null
start_owner "$folder" "$scratch/second.log"
wait_end "$pid" 10 || fail "squat: the second start still runs 10 s later"
[ "$end_status" -eq 0 ] || fail "squat: the second start ended with $end_status: $(cat "$scratch/second.log")"
grep -q 'already running' "$scratch/second.log" ||
    fail "squat: the second start said: $(cat "$scratch/second.log")"
kill -0 "$first" 2>/dev/null || fail "squat: the owner's first copy is gone"
kill -TERM "$first"
wait_end "$first" 10 || fail "squat: the owner's pet did not end on SIGTERM"
if ! grep -q '^"Rex" ' "$folder/dragon.dat" || [ "$(cat "$folder/dragon.dat")" = "$saved" ]; then
    fail "squat: the owner's pet was not saved"
fi
say "the socket's name taken by another user first: the owner's pet starts, a second start finds it"

# --- another user's lock file in a shared folder ---------------------------
lock_held() {
    : >"$1/dragon.dat.lock"
    chown daemon:daemon "$1/dragon.dat.lock"
    chmod 666 "$1/dragon.dat.lock"
    # One process holds the lock, and ends with the test.
    "${other[@]}" /usr/bin/python3 -c '
import fcntl, sys, time
f = open(sys.argv[1], "r+")
fcntl.flock(f, fcntl.LOCK_EX)
print("locked", flush=True)
time.sleep(60)
' "$1/dragon.dat.lock" >"$1/holder.log" 2>&1 &
    desktop_pids+=($!)
    wait_for 5 grep -q locked "$1/holder.log" || fail "the other user could not lock $1/dragon.dat.lock"
}
lock_private() {
    # shellcheck disable=SC2016 # the inner shell expands it
    "${other[@]}" sh -c 'umask 077; : >"$1/dragon.dat.lock"' sh "$1"
}
cases='lock_held     belongs to another user, daemon
lock_private  belongs to another user, daemon'
while read -r setup says <&3; do
    folder=$scratch/$setup
    mkdir -p "$folder"
    chmod 1777 "$folder"
    printf '%s' "$saved" >"$folder/dragon.dat"
    chown nobody:nogroup "$folder/dragon.dat"
    "$setup" "$folder"
    start_owner "$folder" "$folder/out"
    wait_end "$pid" 10 || fail "$setup: the owner's start still runs 10 s later"
    [ "$end_status" -eq 1 ] || fail "$setup: ended with $end_status: $(cat "$folder/out")"
    grep -qF "$says" "$folder/out" || fail "$setup: said $(cat "$folder/out")"
    grep -qE 'does not answer|already running' "$folder/out" &&
        fail "$setup: claims a copy of the owner's keeps the folder: $(cat "$folder/out")"
    [ "$(cat "$folder/dragon.dat")" = "$saved" ] || fail "$setup: the record was touched"
    say "$setup: refused, saying: $(cat "$folder/out")"
done 3<<<"$cases"
