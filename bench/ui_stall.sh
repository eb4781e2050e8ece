#!/usr/bin/env bash
# The window's longest stall, measured from outside: the interface
# thread's event-loop waits (poll) are traced with strace, and a stall is
# the time between the end of one wait and the start of the next, when the
# thread is busy and the window can't repaint or answer. Three situations
# that once froze it:
#
#   record   a crafted 1 MB "dragon.dat" (1,024 quotes, then blanks) read
#            when the title hands over to the main window
#   huge     a 2 GB sparse "dragon.dat" that is no record, kept aside at
#            the new pet's first save (after the name prompt)
#   plain    no "dragon.dat": the handover to the main window and its
#            name prompt, the reference for the two above
#   silent   20 connections of the pet's own user that say nothing, held
#            for 5 s
#   flood    another local user's 20 silent connections and then as many
#            connections as it can make for 5 s to the running pet's socket
#
#   bench/ui_stall.sh PROGRAM [PROGRAM...]   (as root, for the flood)
#
# Prints, per program and situation, the longest stall in ms and the
# count of stalls over 20 ms (about a frame) in the measured span.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
programs=()
for p in "$@"; do programs+=("$(cd "$(dirname "$p")" && pwd)/$(basename "$p")"); done
[ ${#programs[@]} -gt 0 ] || { echo "usage: $0 PROGRAM..." >&2; exit 2; }
situations=${UI_STALL_SITUATIONS:-plain record huge silent flood}
# Each program in each situation runs alone, on servers of its own.
if [ -z "${UI_STALL_ONE:-}" ]; then
    printf '%-40s %-8s %12s %12s\n' program situation "longest ms" "over 20 ms"
    for program in "${programs[@]}"; do
        for situation in $situations; do
            UI_STALL_ONE=1 UI_STALL_SITUATIONS=$situation "$0" "$program" | tail -n +2 ||
                echo "$program $situation: failed"
        done
    done
    exit 0
fi
# shellcheck source=../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
need Xvfb xdotool openbox strace python3
unset QT_QPA_PLATFORM PULSE_SERVER
chmod 755 "$scratch"

# stalls TRACE PID FROM TO : the longest gap between the main thread's
# polls whose start lies between the wall-clock seconds FROM and TO.
stalls() {
    python3 - "$@" <<'EOF'
import re, sys
trace, pid, t0, t1 = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
# The event loop's waits poll several descriptors (its wake-up, the X
# connection, the sockets it watches); a poll of one descriptor is the
# thread waiting on something of its own, which the window can't escape.
start_re = re.compile(r'^(\d+)\s+(\d+\.\d+) (poll|ppoll)\(\[.*?\], (\d+),')
resumed_re = re.compile(r'^(\d+)\s+(\d+\.\d+) <\.\.\. (poll|ppoll) resumed>')
polls = []  # (start, end) of the main thread's event-loop waits
pending = None
for line in open(trace):
    line = line.rstrip()
    d = re.search(r'<(\d+\.\d+)>$', line)
    m = start_re.match(line)
    if m and m.group(1) == pid:
        loop = int(m.group(4)) > 1
        start = float(m.group(2))
        if d:
            if loop:
                polls.append((start, start + float(d.group(1))))
        else:
            pending = start if loop else None
        continue
    m = resumed_re.match(line)
    if m and m.group(1) == pid and pending is not None and d:
        polls.append((pending, pending + float(d.group(1))))
        pending = None
gaps = [(b[0] - a[1]) * 1000 for a, b in zip(polls, polls[1:]) if t0 <= b[0] <= t1]
print('%.1f %d' % (max(gaps) if gaps else 0.0, sum(1 for g in gaps if g > 20)))
EOF
}

now() { date +%s.%N; }

run() { # PROGRAM FOLDER : the program under strace, as nobody where root
    local as=()
    [ "$(id -u)" -ne 0 ] || as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    mkdir -p "$2/home" "$2/run"
    chmod 700 "$2/run"
    [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$2"
    (cd "$2/pet" && exec env HOME="$2/home" XDG_RUNTIME_DIR="$2/run" "${as[@]}" \
        strace --seccomp-bpf -f -ttt -T -e trace=poll,ppoll -o "$2/trace" "$1" >"$2/out" 2>&1) &
    desktop_pids+=($!)
    tracer=$!
    for _ in $(seq 100); do
        pid=$(pgrep -n -P "$tracer" -f "$1" 2>/dev/null || true)
        [ -z "$pid" ] && pid=$(pgrep -n -f "^$1" 2>/dev/null || true)
        [ -n "$pid" ] && return 0
        sleep 0.05
    done
    echo "the program did not start" >&2
    exit 1
}

answer_prompt() {
    local box
    box=$(find_window "$1" '^Scalewick$') || { echo "no prompt" >&2; exit 1; }
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool type Nova
    t_answer=$(now)
    xdotool key Return
}

printf '%-40s %-8s %12s %12s\n' program situation "longest ms" "over 20 ms"
i=0
wm_pid=
for program in "${programs[@]}"; do
    for situation in $situations; do
        i=$((i + 1))
        folder=$scratch/run$i
        mkdir -p "$folder/pet"
        # A display of its own for every run, as a fresh login would be.
        [ -z "$xvfb_pid" ] || end_processes "$xvfb_pid" "$wm_pid"
        start_xvfb
        openbox >/dev/null 2>&1 &
        wm_pid=$!
        desktop_pids+=("$wm_pid")
        sleep 0.5
        case $situation in
        plain) ;;
        record) { printf '%*s' 1024 '' | tr ' ' '"'; head -c 1048576 /dev/zero | tr '\0' ' '; } >"$folder/pet/dragon.dat" ;;
        huge) printf junk >"$folder/pet/dragon.dat"; truncate -s 2G "$folder/pet/dragon.dat" ;;
        silent | flood) record Rex 30 500 500 2000 2000 >"$folder/pet/dragon.dat" ;;
        esac
        run "$program" "$folder"
        title=$(find_window "$pid" '.')
        case $situation in
        plain | record)
            t0=$(now)
            xdotool mousemove --window "$title" 100 100 click 1
            answer_prompt "$pid"
            t1=$(now)
            ;;
        huge)
            xdotool mousemove --window "$title" 100 100 click 1
            answer_prompt "$pid"
            t0=$t_answer
            find_window "$pid" '^Nova$' >/dev/null
            sleep 1
            t1=$(now)
            ;;
        silent | flood)
            xdotool mousemove --window "$title" 100 100 click 1
            find_window "$pid" '^Rex$' >/dev/null
            sleep 0.5
            # The socket's name, as the running copy wrote it into its lock.
            name="@$(sed -n 4p "$folder/pet/dragon.dat.lock")"
            t0=$(now)
            python3 - "${name#@}" "$situation" <<'EOF'
import os, socket, sys, time
name = '\0' + sys.argv[1]
if os.geteuid() == 0:
    # silent: the program's own user (nobody), which is heard; flood:
    # another local user, which is refused.
    uid = 65534 if sys.argv[2] == 'silent' else 54321
    os.setgid(uid)
    os.setuid(uid)
silent = []
for _ in range(20):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(name)
    silent.append(s)
end = time.time() + 5
n = 0
if sys.argv[2] == 'silent':
    time.sleep(5)
while time.time() < end:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(1)
    try:
        s.connect(name)
        n += 1
    except OSError:
        pass
    s.close()
print(n, 'connections', file=sys.stderr)
EOF
            t1=$(now)
            ;;
        esac
        read -r longest over < <(stalls "$folder/trace" "$pid" "$t0" "$t1")
        printf '%-40s %-8s %12s %12s\n' "$(basename "$(dirname "$program")")/$(basename "$program")" "$situation" "$longest" "$over"
        kill "$pid" 2>/dev/null || true
        wait "$tracer" 2>/dev/null || true
    done
done
