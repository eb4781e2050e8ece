#!/usr/bin/env bash
# What a game's 25 ms steps cost the desktop, beside the floor: the bare Qt
# window swapping two pictures every 25 ms. Each runs at the same time on a
# desktop of its own (Xvfb + openbox); over the same stretches of time the
# CPU of the program, of its X server and of its window manager is taken
# from /proc.
#   Fly:  a flight steered once to the right column as its window shows,
#         measured over 0.8 s from about 0.25 s in (the window's first
#         showing done), then closed, which puts the window back as it was
#         made: the rock (left column) and the first tree (middle) pass the
#         pet, and what enters next cannot reach it before the 60th step,
#         1.5 s in. A flight that ended within its sample is not counted.
#         FOOTPRINT_SAMPLES times.
#   Hunt: a hunt left alone, measured over 5 s stretches while it lasts
#         (a hunt that ends inside a stretch is not counted).
#
#   bench/games.sh [build dir]
#
# Environment: FOOTPRINT_DISPLAY (the first X display number to try, else
# the X server picks free ones; two are used), FOOTPRINT_SAMPLES (default
# 5 of each game); SCALEWICK_TEST_KEEP=1 keeps the scratch folder
# (scripts/desktop_session.sh).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
samples=${FOOTPRINT_SAMPLES:-5}
scalewick=$build/scalewick
bare=$build/bench/bare_qt_window
for tool in Xvfb xdpyinfo openbox xdotool wmctrl "$scalewick" "$bare"; do
    command -v "$tool" >/dev/null || { echo "games: missing $tool" >&2; exit 1; }
done

[ -z "${FOOTPRINT_DISPLAY:-}" ] || SCALEWICK_TEST_DISPLAY=$FOOTPRINT_DISPLAY
# Its scratch folder, home and runtime folders, X servers, and the end of
# every process started.
# shellcheck source=../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
work=$scratch
die() { echo "games: $*" >&2; exit 1; }
unset QT_QPA_PLATFORM PULSE_SERVER

x() { local d=$1; shift; DISPLAY=$d timeout 5 "$@" 2>/dev/null; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'; }
now_ns() { date +%s%N; }

desktop() { # sets D XPID WMPID
    local d
    start_xvfb
    d=$DISPLAY D=$DISPLAY XPID=$xvfb_pid
    DISPLAY=$d openbox >/dev/null 2>&1 &
    WMPID=$!
    desktop_pids+=("$WMPID")
    for _ in $(seq 200); do x "$d" wmctrl -m >/dev/null && break; sleep 0.05; done
    x "$d" wmctrl -m >/dev/null || die "no desktop on $d"
}
visible() { x "$1" xdotool search --all --onlyvisible --pid "$2" --name "$3" >/dev/null; }

desktop
pd=$D pet_x=$XPID pet_wm=$WMPID
desktop
bd=$D bare_x=$XPID bare_wm=$WMPID
DISPLAY=$bd "$bare" >/dev/null 2>&1 &
bare_pid=$!
desktop_pids+=("$bare_pid")
mkdir -p "$work/pet"
line='"Rex"'
for v in 5 500 500 2000 2000 1 5000; do
    pad=$(( (${#line} + 13) / 14 * 14 - ${#line} ))
    line+=$(printf '%*s %s ' "$pad" '' "$v")
done
printf '%s\r\n' "$line" >"$work/pet/dragon.dat"
(cd "$work/pet" && DISPLAY=$pd exec "$scalewick" >/dev/null 2>&1) &
pet=$!
desktop_pids+=("$pet")
title=$(DISPLAY=$pd find_window "$pet" .) || die "no title"
x "$pd" xdotool mousemove --window "$title" 100 100 click 1
main=$(DISPLAY=$pd find_window "$pet" '^Rex$') || die "no main window"
sleep 2

# sample SECONDS: one line "pet% petdesk% bare% baredesk%" over that time.
snap() { echo "$(cpu_ns "$pet") $(cpu_ns "$pet_x") $(cpu_ns "$pet_wm") $(cpu_ns "$bare_pid") $(cpu_ns "$bare_x") $(cpu_ns "$bare_wm") $(now_ns)"; }
sample() {
    local a b
    a=$(snap)
    sleep "$1"
    b=$(snap)
    # program, X server, window manager, desktop: the game's, then the bare window's
    echo "$a $b" | awk '{t = ($14 - $7) / 100
        printf "%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", ($8 - $1) / t, ($9 - $2) / t, ($10 - $3) / t, ($8 - $1 + $9 - $2 + $10 - $3) / t,
            ($11 - $4) / t, ($12 - $5) / t, ($13 - $6) / t, ($11 - $4 + $12 - $5 + $13 - $6) / t}'
}

: >"$work/fly" ; : >"$work/hunt"
n=0
for _ in $(seq $((samples * 3))); do
    [ "$n" -ge "$samples" ] && break
    x "$pd" xdotool mousemove --window "$main" 40 224 click 1         # Fly
    sleep 0.05              # the window shows under the pointer
    x "$pd" xdotool click 3 # right: the pet glides to the right column
    s=$(sample 0.8)
    # Still flying at the end: the sample held only the flight's steps.
    fly=$(x "$pd" xdotool search --all --onlyvisible --pid "$pet" --name 'Flying\)$|^Fly$' | head -n1 || true)
    if [ -n "$fly" ]; then
        echo "$s" >>"$work/fly"
        n=$((n + 1))
        # The close box ends the flight and puts the window back as it
        # was made, so every flight starts alike.
        x "$pd" wmctrl -i -c "$fly" || true
    fi
    for _ in $(seq 100); do visible "$pd" "$pet" '^Rex$' && break; sleep 0.1; done
    visible "$pd" "$pet" '^Rex$' || die "the flight did not end"
    sleep 5 # the stars, then the next flight
done
x "$pd" xdotool mousemove --window "$main" 200 224 click 1            # Hunt
DISPLAY=$pd find_window "$pet" 'Hunting\)$|^Hunt$' >/dev/null || die "no hunt"
x "$pd" xdotool mousemove 1000 740
n=0
for _ in $(seq $((samples * 4))); do
    [ "$n" -ge "$samples" ] && break
    if ! visible "$pd" "$pet" 'Hunting\)$|^Hunt$'; then
        x "$pd" xdotool mousemove --window "$main" 200 224 click 1
        x "$pd" xdotool mousemove 1000 740
        sleep 1
        continue
    fi
    s=$(sample 5)
    if visible "$pd" "$pet" 'Hunting\)$|^Hunt$'; then echo "$s" >>"$work/hunt"; n=$((n + 1)); fi
done

stat() { # FILE FIELD
    awk -v f="$2" '{v[++n] = $f} END {
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        printf "%.2f [%.2f-%.2f]", v[int((n + 1) / 2)], v[1], v[n] }' "$1"
}
ratio() { # FILE A B: median of column A / column B per sample
    awk -v a="$2" -v b="$3" '{v[++n] = $a / $b} END {
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        printf "%.2f x [%.2f-%.2f]", v[int((n + 1) / 2)], v[1], v[n] }' "$1"
}
echo
echo "Games beside the bare 25 ms window, each on its own desktop, at the same time;"
echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg). CPU in % of one core, median [min-max];"
echo "desktop = program + X server + window manager."
printf '%-6s %-3s %-20s %-20s %-20s %-20s | %-20s %-20s %-20s %-20s | %s\n' game n "program" "X server" "openbox" "desktop" "bare program" "bare X server" "bare openbox" "bare desktop" "desktop vs bare"
for g in fly hunt; do
    printf '%-6s %-3s %-20s %-20s %-20s %-20s | %-20s %-20s %-20s %-20s | %s\n' "$g" "$(wc -l <"$work/$g")" \
        "$(stat "$work/$g" 1)" "$(stat "$work/$g" 2)" "$(stat "$work/$g" 3)" "$(stat "$work/$g" 4)" \
        "$(stat "$work/$g" 5)" "$(stat "$work/$g" 6)" "$(stat "$work/$g" 7)" "$(stat "$work/$g" 8)" "$(ratio "$work/$g" 4 8)"
done
