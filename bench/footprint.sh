#!/usr/bin/env bash
# Whole-desktop footprint of the real program, side by side in one run with
# the floor for any Qt program (bench/bare_qt_window: one window, a 25 ms
# timer swapping two pictures) and a classic X11 desktop pet (oneko).
#
# Every subject runs at the same time on a desktop of its own (an Xvfb
# server and an openbox window manager each), so that what the X server and
# the window manager spend on it can be told apart: an empty desktop, the
# bare Qt window, oneko, and Scalewick three ways, each on its own
# "dragon.dat" in a scratch folder:
#   awake     a hatched pet of age 5;
#   sleeping  a pet of age 1 put to sleep: below age 3 it cannot wake;
#   egg       an egg of age -5: it hatches only at age 1, six minutes on.
# For each, per round: the start-up (start to its first window shown, polled
# every 10 ms), the peak resident memory, and over the idle period the CPU
# of the program, of its X server and of its window manager, and the
# program's wake-ups (its threads' voluntary context switches) per second.
# The pets are checked to be what they were at the end of each round.
# Reported: the median and range over the rounds, the load average, and
# the goals.
#
#   bench/footprint.sh [build dir]        (default: build)
#
# Scratch files go under TMPDIR (default /tmp).
# Environment: FOOTPRINT_DISPLAY (the first X display number to try, else
# the X server picks free ones; six are used), FOOTPRINT_IDLE_SECONDS (default 60), FOOTPRINT_ROUNDS
# (default 3), FOOTPRINT_SOUND (1: each pet has a PulseAudio server of its
# own with a null sink, as on a desktop with sound, so it plays its sounds;
# the server's CPU is its own column and part of the desktop's). Needs
# Xvfb, openbox, xdotool, wmctrl and oneko, and pulseaudio for the sound.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
idle=${FOOTPRINT_IDLE_SECONDS:-60}
rounds=${FOOTPRINT_ROUNDS:-3}
sound=${FOOTPRINT_SOUND:-0}
scalewick=$build/scalewick
bare=$build/bench/bare_qt_window
oneko=$(command -v oneko || echo /usr/games/oneko)
tools=(Xvfb xdpyinfo openbox xdotool wmctrl "$scalewick" "$bare" "$oneko")
[ "$sound" = 1 ] && tools+=(pulseaudio)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "footprint: missing $tool" >&2; exit 1; }
done

subjects=(desktop bare oneko awake sleeping egg)
[ -z "${FOOTPRINT_DISPLAY:-}" ] || SCALEWICK_TEST_DISPLAY=$FOOTPRINT_DISPLAY
# Its scratch folder, home and runtime folders, X servers, and the end of
# every process started (each round's at the round's end).
# shellcheck source=../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
work=$scratch
die() { echo "footprint: $*" >&2; exit 1; }

unset QT_QPA_PLATFORM PULSE_SERVER

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# x DISPLAY CMD...: an X command on that display, never waiting long.
x() { local d=$1; shift; DISPLAY=$d timeout 5 "$@" 2>/dev/null; }

# The save record of a pet, byte for byte as the program writes it.
record() { # name age hunger fatigue health happiness
    local line v pad
    line=$(printf '"%s"' "$1")
    shift
    for v in "$@" 1 5000; do
        # Numbers carry a sign place: a space, or the minus.
        [ "${v#-}" = "$v" ] && v=" $v"
        pad=$(( (${#line} + 13) / 14 * 14 - ${#line} ))
        line+=$(printf '%*s%s ' "$pad" '' "$v")
    done
    printf '%s\r\n' "$line"
}

# The CPU of every thread of a process so far, in ns; its threads'
# voluntary context switches (each one a sleep, so a wake-up after it).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }
wakes() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'; }
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

# find_window DISPLAY PID NAME EXCEPT: a visible window of the process (by
# _NET_WM_PID; any process for PID 0) whose caption matches NAME, other
# than EXCEPT; polled every 10 ms for at most 20 s.
find_window() {
    local d=$1 pid=$2 name=$3 except=${4:-} w
    for _ in $(seq 2000); do
        if [ "$pid" = 0 ]; then
            w=$(x "$d" xdotool search --onlyvisible --name "$name" | grep -vx "${except:-none}" | head -n1 || true)
        else
            w=$(x "$d" xdotool search --all --onlyvisible --pid "$pid" --name "$name" | grep -vx "${except:-none}" | head -n1 || true)
        fi
        [ -n "$w" ] && { echo "$w"; return 0; }
        [ "$pid" = 0 ] || kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.01
    done
    return 1
}

# desktop: Xvfb on a free display and openbox on it; sets D (the
# display), XPID, WMPID.
desktop() {
    local d log
    start_xvfb
    d=$DISPLAY D=$DISPLAY XPID=$xvfb_pid log=$work/openbox-${DISPLAY#:}.log
    # Now and then openbox cannot open a display that has just started
    # and gives up at once; it is started again, three times at most.
    local attempt
    for attempt in 1 2 3; do
        DISPLAY=$d openbox >"$log" 2>&1 &
        WMPID=$!
        desktop_pids+=("$WMPID")
        # 30 s: a loaded machine starts openbox slowly.
        for _ in $(seq 600); do
            kill -0 "$WMPID" 2>/dev/null || break
            x "$d" wmctrl -m >/dev/null && return 0
            sleep 0.05
        done
        kill -0 "$WMPID" 2>/dev/null && break
        echo "footprint: openbox ended on $d (attempt $attempt): $(tail -n 1 "$log")" >&2
        sleep 0.5
    done
    die "openbox did not start on $d: $(tail -n 3 "$log" | tr '\n' ' ')"
}

# sound_server FOLDER: a PulseAudio server whose only output is a null
# sink, its socket in FOLDER (a runtime folder); sets SPID.
sound_server() {
    mkdir -p "$1" && chmod 700 "$1"
    XDG_RUNTIME_DIR=$1 pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
        --load=module-native-protocol-unix \
        --load="module-null-sink sink_name=nullsink" --load=module-always-sink >"$1.log" 2>&1 &
    SPID=$!
    desktop_pids+=("$SPID")
    for _ in $(seq 200); do
        [ -S "$1/pulse/native" ] && return 0
        kill -0 "$SPID" 2>/dev/null || break
        sleep 0.05
    done
    die "PulseAudio did not start: $(tail -n 3 "$1.log" | tr '\n' ' ')"
}

# start SUBJECT DISPLAY: starts it, waits for its first window and brings
# it to the state measured; sets PID, START_MS and SPID (its sound server's
# process, or nothing).
start() {
    local s=$1 d=$2 dir=$work/$1 t0 w main run=$XDG_RUNTIME_DIR
    mkdir -p "$dir"
    SPID=""
    case $s in
    awake | sleeping | egg)
        if [ "$sound" = 1 ]; then
            run=$dir/run
            sound_server "$run"
        fi
        ;;
    esac
    case $s in
    awake) record Rex 5 500 500 2000 2000 >"$dir/dragon.dat" ;;
    sleeping) record Rex 1 500 500 2000 2000 >"$dir/dragon.dat" ;;
    egg) record Rex -5 500 500 2000 2000 >"$dir/dragon.dat" ;;
    esac
    t0=$(now_ms)
    case $s in
    desktop) PID=""; START_MS=""; return 0 ;;
    bare) (cd "$dir" && DISPLAY=$d exec "$bare" >/dev/null 2>&1) & ;;
    oneko) (cd "$dir" && DISPLAY=$d exec "$oneko" >/dev/null 2>&1) & ;;
    *) (cd "$dir" && XDG_RUNTIME_DIR=$run DISPLAY=$d exec "$scalewick" >/dev/null 2>&1) & ;;
    esac
    PID=$!
    desktop_pids+=("$PID")
    if [ "$s" = oneko ]; then
        w=$(find_window "$d" 0 'oneko$') || die "$s showed no window"
    else
        w=$(find_window "$d" "$PID" '.') || die "$s showed no window"
    fi
    START_MS=$(( $(now_ms) - t0 ))
    case $s in
    awake | sleeping | egg)
        # A click on the title hands over to the main window at once.
        x "$d" xdotool mousemove --window "$w" 100 100 click 1 || true
        main=$(find_window "$d" "$PID" '.' "$w") || die "no main window for the $s pet"
        if [ "$s" = sleeping ]; then
            # The Sleep button: 3600,3120 twips, 81 x 33 pixels.
            x "$d" xdotool mousemove --window "$main" 280 224 click 1
            find_window "$d" "$PID" '\(Sleeping\)$' >/dev/null || die "the pet did not fall asleep"
        fi
        ;;
    esac
    # Pointer out of the way; oneko sleeps once the pointer rests.
    x "$d" xdotool mousemove 1000 740 || true
}

# still SUBJECT DISPLAY PID: the pet is what it was.
still() {
    case $1 in
    sleeping) find_window "$2" "$3" '\(Sleeping\)$' >/dev/null || die "the sleeping pet woke" ;;
    egg) ! grep -qE '^"Rex" +[0-9]*[1-9]' "$work/egg/dragon.dat" || die "the egg hatched" ;;
    esac
    kill -0 "$3" 2>/dev/null || die "$1 ended"
}

results=$work/results
: >"$results"
for round in $(seq "$rounds"); do
    echo "footprint: round $round of $rounds (load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
    declare -A prog xs wm snd disp startms
    for s in "${subjects[@]}"; do
        desktop
        disp[$s]=$D
        xs[$s]=$XPID wm[$s]=$WMPID
        start "$s" "${disp[$s]}"
        prog[$s]=$PID startms[$s]=$START_MS snd[$s]=$SPID
    done
    sleep 5
    declare -A c0 x0 w0 k0 s0
    for s in "${subjects[@]}"; do
        x0[$s]=$(cpu_ns "${xs[$s]}") w0[$s]=$(cpu_ns "${wm[$s]}")
        [ -n "${snd[$s]}" ] && s0[$s]=$(cpu_ns "${snd[$s]}")
        [ -n "${prog[$s]}" ] && c0[$s]=$(cpu_ns "${prog[$s]}") k0[$s]=$(wakes "${prog[$s]}")
    done
    sleep "$idle"
    for s in "${subjects[@]}"; do
        xc=$(awk -v a="${x0[$s]}" -v b="$(cpu_ns "${xs[$s]}")" -v t="$idle" 'BEGIN {printf "%.3f", (b - a) / 1e7 / t}')
        wc=$(awk -v a="${w0[$s]}" -v b="$(cpu_ns "${wm[$s]}")" -v t="$idle" 'BEGIN {printf "%.3f", (b - a) / 1e7 / t}')
        sc=0
        [ -n "${snd[$s]}" ] && sc=$(awk -v a="${s0[$s]}" -v b="$(cpu_ns "${snd[$s]}")" -v t="$idle" 'BEGIN {printf "%.3f", (b - a) / 1e7 / t}')
        if [ -n "${prog[$s]}" ]; then
            still "$s" "${disp[$s]}" "${prog[$s]}"
            pc=$(awk -v a="${c0[$s]}" -v b="$(cpu_ns "${prog[$s]}")" -v t="$idle" 'BEGIN {printf "%.3f", (b - a) / 1e7 / t}')
            wk=$(awk -v a="${k0[$s]}" -v b="$(wakes "${prog[$s]}")" -v t="$idle" 'BEGIN {printf "%.2f", (b - a) / t}')
            pk=$(awk -v k="$(peak_kb "${prog[$s]}")" 'BEGIN {printf "%.1f", k / 1024}')
        else
            pc=0 wk=0 pk=0
        fi
        echo "$s $pc $xc $wc $wk $pk ${startms[$s]:-0} $sc" >>"$results"
    done
    end_processes "${desktop_pids[@]}"
    desktop_pids=()
    rm -rf "${work:?}"/{awake,sleeping,egg,bare,oneko,desktop}
done

echo
echo "Footprint: $rounds rounds of ${idle} s idle, every subject on its own Xvfb + openbox at once;"
echo "$(nproc) cores, load average at the end $(cut -d' ' -f1-3 /proc/loadavg). Median [min-max] over the rounds."
if [ "$sound" = 1 ]; then
    echo "Each pet with a PulseAudio server of its own (a null sink), which plays its sounds."
    echo "CPU in % of one core; desktop = program + X server + window manager + sound server."
else
    echo "CPU in % of one core; desktop = program + X server + window manager."
fi
# stat SUBJECT FIELD SCALE: "median [min-max]" of a column.
stat() {
    awk -v s="$1" -v f="$2" -v fmt="$3" '$1 == s {v[++n] = $f}
    END {
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        printf fmt " [" fmt "-" fmt "]", v[int((n + 1) / 2)], v[1], v[n]
    }' "$results"
}
# The whole desktop's CPU per round, as a column of its own (the ninth).
awk '{print $0, $2 + $3 + $4 + $8}' "$results" >"$results.all" && mv "$results.all" "$results"
printf '%-10s %-22s %-22s %-22s %-22s %-22s %-22s %-20s %-16s\n' subject "program cpu %" "X server cpu %" "openbox cpu %" "sound server cpu %" "desktop cpu %" "wake-ups/s" "peak MB" "start-up ms"
for s in "${subjects[@]}"; do
    printf '%-10s %-22s %-22s %-22s %-22s %-22s %-22s %-20s %-16s\n' "$s" "$(stat "$s" 2 %.3f)" "$(stat "$s" 3 %.3f)" \
        "$(stat "$s" 4 %.3f)" "$(stat "$s" 8 %.3f)" "$(stat "$s" 9 %.3f)" "$(stat "$s" 5 %.1f)" \
        "$(stat "$s" 6 %.1f)" \
        "$(stat "$s" 7 %d)"
done

# The goals, on the medians.
med() { awk -v s="$1" -v f="$2" '$1 == s {v[++n] = $f} END {for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }; print v[int((n + 1) / 2)]}' "$results"; }
verdict() { awk -v a="$1" -v b="$2" -v g="$3" 'BEGIN { r = b > 0 ? a / b : 0; printf "%.2f x  %s", r, (b > 0 && r <= g) ? "met" : "MISSED" }'; }
echo
echo "Goals (medians): idle program CPU <= oneko's; peak memory <= 1.3 x the bare Qt window"
for s in awake sleeping egg; do
    printf '%-9s program CPU %s of oneko; desktop CPU %s of oneko'"'"'s desktop; peak %s of bare Qt\n' "$s" \
        "$(verdict "$(med "$s" 2)" "$(med oneko 2)" 1)" "$(verdict "$(med "$s" 9)" "$(med oneko 9)" 1)" \
        "$(verdict "$(med "$s" 6)" "$(med bare 6)" 1.3)"
done
