#!/usr/bin/env bash
# Whole-process footprint of the real program under Xvfb, side by side in
# one run with the floor for any Qt program (bench/bare_qt_window: one
# window, a 25 ms timer swapping two pictures) and a classic X11 desktop
# pet (oneko). For each: the time from start to its first window shown,
# the peak resident memory, and the CPU seconds used over 60 s of idling.
# Scalewick idles three ways: an awake hatched pet, a sleeping pet and an
# egg, each started in a temp folder on its own "dragon.dat".
#
#   bench/footprint.sh [build dir]        (default: build)
#
# Environment: FOOTPRINT_DISPLAY (default :97), FOOTPRINT_IDLE_SECONDS
# (default 60), FOOTPRINT_TRIALS (start-up trials, median taken; default 5).
# Public tools only: /proc, GNU time, xdotool, Xvfb, openbox.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
display=${FOOTPRINT_DISPLAY:-:97}
idle=${FOOTPRINT_IDLE_SECONDS:-60}
trials=${FOOTPRINT_TRIALS:-5}
scalewick=$build/scalewick
bare=$build/bench/bare_qt_window
oneko=$(command -v oneko || echo /usr/games/oneko)
for tool in Xvfb xdotool /usr/bin/time "$scalewick" "$bare" "$oneko"; do
    command -v "$tool" >/dev/null || { echo "footprint: missing $tool" >&2; exit 1; }
done

work=$(mktemp -d /tmp/scalewick-footprint.XXXXXX)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The save record of a pet, byte for byte as the program writes it.
record() { # name age hunger fatigue health happiness
    local line
    line=$(printf '"%s"' "$1")
    local v
    for v in "$2" "$3" "$4" "$5" "$6" 1 5000; do
        local pad=$(( (${#line} + 13) / 14 * 14 - ${#line} ))
        line+=$(printf '%*s %s ' "$pad" '' "$v")
    done
    printf '%s\r\n' "$line"
}

# prepare NAME AGE: a folder with "dragon.dat" and the sounds.
prepare() {
    local dir=$work/$1
    mkdir -p "$dir"
    record Rex "$2" 500 500 2000 2000 >"$dir/dragon.dat"
    cp "$build"/*.wav "$dir"/ 2>/dev/null || true
    echo "$dir"
}

# The child of GNU time, once it exists.
child_of() {
    local c
    for _ in $(seq 400); do
        c=$(pgrep -P "$1" | head -n1 || true)
        [ -n "$c" ] && { echo "$c"; return; }
        sleep 0.005
    done
}

# Waits for a visible window of the process (Qt sets _NET_WM_PID) or, for
# a program that does not say its pid (oneko), of that name; prints its id.
wait_window() { # pid name
    local w
    for _ in $(seq 4000); do
        if [ -n "$2" ]; then
            w=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1 || true)
        else
            w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1 || true)
        fi
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.005
    done
    return 1
}

# launch LABEL DIR NAME CMD...: starts the program under GNU time in DIR;
# sets LAUNCH_PID and LAUNCH_MS (start to first window shown).
launch() {
    local label=$1 dir=$2 name=$3
    shift 3
    local t0 tpid
    t0=$(now_ms)
    (cd "$dir" && exec /usr/bin/time -f "%M %U %S" -o "$work/$label.time" "$@" >/dev/null 2>&1) &
    tpid=$!
    pids+=("$tpid")
    LAUNCH_TPID=$tpid
    LAUNCH_PID=$(child_of "$tpid")
    LAUNCH_WINDOW=$(wait_window "$LAUNCH_PID" "$name") || { echo "footprint: $label showed no window" >&2; exit 1; }
    LAUNCH_MS=$(( $(now_ms) - t0 ))
    LAUNCH_CPU_MS=$(cpu_ms "$LAUNCH_PID")
}

# CPU time of every thread so far, in ms (schedstat counts nanoseconds):
# start-up work that does not depend on how busy the machine is.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%d", n / 1e6}'; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

# Start-up: the median of several cold-ish starts of each program.
declare -A startup startcpu
for name in bare oneko scalewick; do
    times=() cpus=()
    for _ in $(seq "$trials"); do
        case $name in
        bare) launch trial "$work" "" "$bare" ;;
        oneko) launch trial "$work" 'oneko$' "$oneko" ;;
        scalewick) launch trial "$(prepare trial 5)" "" "$scalewick" ;;
        esac
        times+=("$LAUNCH_MS") cpus+=("$LAUNCH_CPU_MS")
        kill "$LAUNCH_PID"
        wait "$LAUNCH_TPID" 2>/dev/null || true
        sleep 0.3
    done
    startup[$name]=$(printf '%s\n' "${times[@]}" | median)
    startcpu[$name]=$(printf '%s\n' "${cpus[@]}" | median)
done

# Idle: every subject runs at once for the idle period.
declare -A pid tpid
launch bare "$work" "" "$bare"
pid[bare]=$LAUNCH_PID tpid[bare]=$LAUNCH_TPID
launch oneko "$work" 'oneko$' "$oneko"
pid[oneko]=$LAUNCH_PID tpid[oneko]=$LAUNCH_TPID
for state in awake sleeping egg; do
    age=5
    [ "$state" = egg ] && age=0
    launch "$state" "$(prepare "$state" "$age")" "" "$scalewick"
    pid[$state]=$LAUNCH_PID tpid[$state]=$LAUNCH_TPID
    # A click on the title hands over to the main window at once.
    xdotool mousemove --window "$LAUNCH_WINDOW" 100 100 click 1
    main=""
    for _ in $(seq 400); do
        main=$(xdotool search --onlyvisible --pid "$LAUNCH_PID" --name '^Rex$' 2>/dev/null | head -n1 || true)
        [ -n "$main" ] && break
        sleep 0.02
    done
    [ -n "$main" ] || { echo "footprint: no main window for the $state pet" >&2; exit 1; }
    if [ "$state" = sleeping ]; then
        # The Sleep button: 3600,3120 twips, 81 x 33 pixels.
        xdotool mousemove --window "$main" 280 224 click 1
        sleep 0.5
        xdotool search --onlyvisible --pid "$LAUNCH_PID" --name '\(Sleeping\)$' >/dev/null ||
            { echo "footprint: the pet did not fall asleep" >&2; exit 1; }
    fi
done
# Pointer out of the way; oneko sleeps once the pointer rests.
xdotool mousemove 1000 740
sleep 5
subjects=(bare oneko awake sleeping egg)
declare -A before
for s in "${subjects[@]}"; do before[$s]=$(cpu_ns "${pid[$s]}"); done
sleep "$idle"
declare -A cpu peak
for s in "${subjects[@]}"; do
    cpu[$s]=$(awk -v a="${before[$s]}" -v b="$(cpu_ns "${pid[$s]}")" 'BEGIN {printf "%.3f", (b - a) / 1e9}')
    peak[$s]=$(peak_kb "${pid[$s]}")
done
for s in "${subjects[@]}"; do kill "${pid[$s]}"; done
for s in "${subjects[@]}"; do wait "${tpid[$s]}" 2>/dev/null || true; done
# GNU time's own figure of the same peak, as a cross-check.
declare -A gnupeak
for s in "${subjects[@]}"; do
    gnupeak[$s]=$(tail -n1 "$work/$s.time" 2>/dev/null | awk '{print $1}')
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

echo
echo "Footprint on $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); idle ${idle} s; start-up: median of $trials"
printf '%-22s %10s %12s %10s %10s %12s %8s\n' program "start ms" "start cpu ms" "peak MB" "(GNU time)" "cpu s/${idle}s" "cpu %"
for s in "${subjects[@]}"; do
    case $s in
    bare) label="bare Qt window"; st=${startup[bare]} sc=${startcpu[bare]} ;;
    oneko) label="oneko"; st=${startup[oneko]} sc=${startcpu[oneko]} ;;
    *) label="Scalewick ($s)"; st=${startup[scalewick]} sc=${startcpu[scalewick]} ;;
    esac
    printf '%-22s %10s %12s %10s %10s %12s %8s\n' "$label" "$st" "$sc" "$(mb "${peak[$s]}")" "$(mb "${gnupeak[$s]:-0}")" "${cpu[$s]}" \
        "$(awk -v c="${cpu[$s]}" -v t="$idle" 'BEGIN {printf "%.3f", 100 * c / t}')"
done

echo
echo "Goals: idle CPU <= oneko's; peak memory <= 1.2 x bare Qt; start-up <= 1.2 x bare Qt"
verdict() { awk -v r="$1" -v g="$2" 'BEGIN { print (r != "-" && r <= g) ? "met" : "MISSED" }'; }
r=$(ratio "${startup[scalewick]}" "${startup[bare]}")
printf '%-34s %8s x bare Qt   %s\n' "start-up (wall)" "$r" "$(verdict "$r" 1.2)"
r=$(ratio "${startcpu[scalewick]}" "${startcpu[bare]}")
printf '%-34s %8s x bare Qt   %s\n' "start-up (CPU)" "$r" "$(verdict "$r" 1.2)"
for s in awake sleeping egg; do
    r=$(ratio "${peak[$s]}" "${peak[bare]}")
    printf '%-34s %8s x bare Qt   %s\n' "peak memory ($s)" "$r" "$(verdict "$r" 1.2)"
done
for s in awake sleeping egg; do
    r=$(ratio "${cpu[$s]}" "${cpu[oneko]}")
    printf '%-34s %8s x oneko     %s\n' "idle CPU ($s)" "$r" "$(verdict "$r" 1)"
done
