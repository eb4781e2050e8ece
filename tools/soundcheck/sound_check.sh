#!/usr/bin/env bash
# Real playback check: a PulseAudio null sink records what the program's
# sound player plays. One sound is heard whole; a second sound started
# 300 ms later cuts the first, so the pair is heard for far less time than
# the first sound alone.
# Usage: tools/soundcheck/sound_check.sh [build-dir]   (needs pulseaudio,
# pulseaudio-utils and sox; the build must have made play_sounds)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
player=$build/play_sounds
[ -x "$player" ] || { echo "build $player first (cmake --build $build --target play_sounds)" >&2; exit 1; }

scratch=$(mktemp -d)
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
cleanup() { kill "${rec:-}" 2>/dev/null || true; pulseaudio --kill 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$scratch"; }
trap cleanup EXIT

pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink" --load=module-always-sink >"$scratch/pulse.log" 2>&1 &
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink nullsink

# How long a recording holds sound: its 50 ms windows louder than a
# whisper, counted.
heard() {
    local total n=0 t
    total=$(soxi -D "$1")
    for t in $(awk -v d="$total" 'BEGIN { for (t = 0; t + 0.05 <= d; t += 0.05) printf "%.2f ", t }'); do
        sox "$1" -n trim "$t" 0.05 stat 2>&1 | awk '/RMS +amplitude/ { exit !($3 > 0.02) }' && n=$((n + 1))
    done
    awk -v n="$n" 'BEGIN { printf "%.2f", n * 0.05 }'
}

record() { # record OUT ARGS... : runs the player while recording the sink
    local out=$1; shift
    # A null sink that was idle sometimes takes a moment to run again and
    # drops what comes first: try again when the recording stayed silent.
    for _ in 1 2 3 4; do
        record_once "$out" "$@"
        sox "$out" -n stat 2>&1 | awk '/Maximum amplitude/ { exit !($3 > 0.01) }' && return 0
    done
}

record_once() {
    local out=$1; shift
    parecord -d nullsink.monitor --file-format=wav "$out" & rec=$!
    sleep 0.5
    (cd "$build" && QT_QPA_PLATFORM=offscreen "$player" "$@" >"$scratch/player.log" 2>&1) || { cat "$scratch/player.log" >&2; }
    sleep 0.3
    kill "$rec"; wait "$rec" 2>/dev/null || true
}

hum=$(soxi -D "$build/hum.wav")
click=$(soxi -D "$build/click.wav")
record "$scratch/two.wav" hum.wav@0 click.wav@300
record "$scratch/one.wav" hum.wav@0
one=$(heard "$scratch/one.wav")
two=$(heard "$scratch/two.wav")
printf 'hum.wav lasts %.3f s; heard alone: %.3f s\n' "$hum" "$one"
printf 'hum.wav cut by click.wav (%.3f s) after 0.300 s: heard %.3f s\n' "$click" "$two"
ok=1
awk -v a="$one" -v b="$hum" 'BEGIN { exit !(a > b - 0.15 && a < b + 0.15) }' || { echo "FAIL: hum.wav was not heard whole" >&2; ok=0; }
# Cut after 0.3 s, the pair is over well before the first sound alone.
awk -v a="$two" -v b="$one" 'BEGIN { exit !(a > 0.1 && a < b - 0.4) }' || { echo "FAIL: the second sound did not cut the first" >&2; ok=0; }
[ "$ok" = 1 ] && echo "sound check passed"
