#!/usr/bin/env bash
# The real program built with AddressSanitizer and UndefinedBehaviorSanitizer
# under Xvfb, with random clicks (every mouse button), keys, typed answers
# and closes on whatever window of it shows, for five minutes. Closing the
# main window ends the program; it is started again on its own file. It
# passes when no run crashed or ended with an error, no sanitizer reported
# anything, and "dragon.dat" reads at the end (the program starts on it
# without asking for a name). Not run by ./test.
#
#   bench/xvfb_monkey.sh [sanitizer build dir]      (default: build-asan)
#
# Environment: MONKEY_DISPLAY (default :97), MONKEY_SECONDS (default 300),
# MONKEY_SEED (default: the clock).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=../scripts/end_processes.sh
. "$here/scripts/end_processes.sh"
build=$(cd "${1:-$here/build-asan}" && pwd)
display=${MONKEY_DISPLAY:-:97}
seconds=${MONKEY_SECONDS:-300}
RANDOM=${MONKEY_SEED:-$(date +%s)}
program=$build/scalewick
for tool in Xvfb xdotool wmctrl "$program"; do
    command -v "$tool" >/dev/null || { echo "monkey: missing $tool" >&2; exit 1; }
done
grep -q __asan_init "$program" || echo "monkey: $program does not look sanitized (configure with -DSCALEWICK_SANITIZE=ON)" >&2

work=$(mktemp -d /tmp/scalewick-monkey.XXXXXX)
pids=()
app=""
cleanup() {
    if [ -n "$app" ]; then end_processes "$app" "${pids[@]}"; else end_processes "${pids[@]}"; fi
    if [ "${keep:-0}" = 1 ]; then echo "monkey: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

export DISPLAY=$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/pet" "$work/reports" && chmod 700 "$XDG_RUNTIME_DIR"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

export ASAN_OPTIONS="detect_leaks=1:log_path=$work/reports/asan:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$work/reports/ubsan"
# Leaks that the X11, D-Bus and font libraries keep for the process's life.
export LSAN_OPTIONS="suppressions=$here/bench/lsan_desktop.supp:print_suppressions=0"

# A hatched pet to start on, so that every button does something.
printf '"Rex"          5             500           500           2000          2000          1             5000 \r\n' \
    >"$work/pet/dragon.dat"
cp "$build"/*.wav "$work/pet/" 2>/dev/null || true

runs=0 actions=0 failures=0
start_program() {
    (cd "$work/pet" && exec "$program" >>"$work/program.log" 2>&1) &
    app=$!
    runs=$((runs + 1))
}
# Waits for the program's end and judges it.
finished() {
    local status=0
    wait "$app" || status=$?
    app=""
    if [ "$status" -ne 0 ]; then
        echo "monkey: run $runs ended with status $status" >&2
        failures=$((failures + 1))
    fi
}

readable() { # the record the program writes: a quoted name and seven numbers
    LC_ALL=C awk 'BEGIN {ok = 0}
        NR == 1 { line = $0; sub(/\r$/, "", line)
                  if (match(line, /^"[^"]*"/)) { rest = substr(line, RLENGTH + 1)
                      n = split(rest, f, " "); ok = (n == 7)
                      for (i = 1; i <= n; i++) if (f[i] !~ /^-?[0-9]+(\.[0-9]+)?$/) ok = 0 } }
        END {exit ok ? 0 : 1}' "$work/pet/dragon.dat"
}

keys=(Left Right Up Down space Return F1 Escape Tab a x 7 BackSpace alt+f)
words=("Puff" "" "Re\"x" "12" "0" "61" "abc" "1e309" "  " "Smaug the Golden")

action() {
    local windows w geo x y ww wh
    mapfile -t windows < <(xdotool search --onlyvisible --pid "$app" 2>/dev/null || true)
    [ "${#windows[@]}" -eq 0 ] && return 0
    w=${windows[RANDOM % ${#windows[@]}]}
    geo=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || return 0
    eval "$(echo "$geo" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    ww=${WIDTH:-1} wh=${HEIGHT:-1}
    x=$((RANDOM % ww)) y=$((RANDOM % wh))
    actions=$((actions + 1))
    case $((RANDOM % 20)) in
    0)  # the close box (the window manager asks the window to close)
        wmctrl -i -c "$w" 2>/dev/null || true ;;
    1|2|3)
        xdotool mousemove --window "$w" "$x" "$y" click 1 2>/dev/null || true
        xdotool key "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null || true ;;
    4)
        xdotool type --delay 5 "${words[RANDOM % ${#words[@]}]}" 2>/dev/null || true
        xdotool key Return 2>/dev/null || true ;;
    5|6)
        xdotool mousemove --window "$w" "$x" "$y" click 3 2>/dev/null || true ;;
    7)
        xdotool mousemove --window "$w" "$x" "$y" click 2 2>/dev/null || true ;;
    *)
        xdotool mousemove --window "$w" "$x" "$y" click 1 2>/dev/null || true ;;
    esac
}

end=$(( $(date +%s) + seconds ))
start_program
while [ "$(date +%s)" -lt "$end" ]; do
    if ! kill -0 "$app" 2>/dev/null; then
        finished
        readable || { echo "monkey: dragon.dat unreadable after run $runs" >&2; failures=$((failures + 1)); }
        start_program
        sleep 1
        continue
    fi
    action
    sleep 0.0$((RANDOM % 10))
done

# The end: close every window of the program the way the user would, the
# main window last (its close saves and ends the program).
if kill -0 "$app" 2>/dev/null; then
    for _ in $(seq 40); do
        kill -0 "$app" 2>/dev/null || break
        xdotool key Escape 2>/dev/null || true
        for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null || true); do
            wmctrl -i -c "$w" 2>/dev/null || true
        done
        sleep 0.5
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "monkey: the program did not end when its windows were closed; stopping it" >&2
        kill "$app"
        wait "$app" 2>/dev/null || true
        app=""
    else
        finished
    fi
fi

reports=$(find "$work/reports" -mindepth 1 -maxdepth 1 ! -name '.*' 2>/dev/null | wc -l)
if [ "$reports" -gt 0 ]; then
    echo "monkey: sanitizer reports:" >&2
    cat "$work"/reports/* >&2
    failures=$((failures + 1))
fi
readable || { echo "monkey: dragon.dat does not read at the end" >&2; failures=$((failures + 1)); }

# The program starts on the file without asking for a name.
start_program
name=$(LC_ALL=C sed -n '1s/^"\([^"]*\)".*/\1/p' "$work/pet/dragon.dat")
title=$(xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -n1)
xdotool mousemove --window "$title" 50 50 click 1
shown=""
for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$name" ] && shown=$w
    done
    [ -n "$shown" ] && break
    sleep 0.1
done
[ -n "$shown" ] || { echo "monkey: the pet \"$name\" did not come back from dragon.dat" >&2; failures=$((failures + 1)); }
kill "$app"
wait "$app" 2>/dev/null || true
app=""

echo "monkey: ${seconds} s, $runs runs, $actions actions, $failures failures; dragon.dat: $(head -c 120 "$work/pet/dragon.dat" | tr -d '\r\n')"
if [ "$failures" -gt 0 ]; then
    keep=1
    exit 1
fi
