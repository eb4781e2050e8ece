#!/usr/bin/env bash
# Runs a command beside a PulseAudio server of its own whose only output is
# a null sink named "nullsink" (HOME and XDG_RUNTIME_DIR point at a scratch
# folder, so nothing of the user's is touched), then stops the server.
# Exits 77 (skipped) where PulseAudio is not installed or will not start.
# Usage: tools/soundcheck/with_null_sink.sh COMMAND [ARGS...]
set -euo pipefail
command -v pulseaudio >/dev/null || { echo "skipped: pulseaudio is not installed"; exit 77; }

scratch=$(mktemp -d)
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_SINK
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
pulse=""
cleanup() {
    [ -z "$pulse" ] || { kill "$pulse" 2>/dev/null || true; wait "$pulse" 2>/dev/null || true; }
    rm -rf "$scratch"
}
trap cleanup EXIT

pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink" --load=module-always-sink >"$scratch/pulse.log" 2>&1 &
pulse=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break
    kill -0 "$pulse" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/pulse/native" ]; then
    echo "skipped: PulseAudio did not start here"
    cat "$scratch/pulse.log"
    exit 77
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
"$@"
