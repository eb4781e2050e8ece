#!/usr/bin/env bash
# Runs a command beside a PipeWire server of its own (pipewire, wireplumber
# and pipewire-pulse, which speaks the PulseAudio protocol, as on a Debian
# 12 GNOME desktop) whose default output is a null sink named "nullsink".
# HOME, XDG_RUNTIME_DIR and the session bus are scratch ones, so nothing of
# the user's is touched. Like with_null_sink.sh it names two scripts in the
# command's environment:
#   SOUNDCHECK_RESTART_SERVER  stops pipewire-pulse and starts it again;
#   SOUNDCHECK_SUSPENDING      does nothing: wireplumber suspends an idle
#                              sink by itself (after five seconds).
# Not part of ./test: it needs pipewire, pipewire-pulse, wireplumber and
# dbus-x11, which the project's package lists do not install. Exits 77
# (skipped) where they are missing.
# Usage: tools/soundcheck/with_pipewire_sink.sh COMMAND [ARGS...]
#   e.g. tools/soundcheck/with_pipewire_sink.sh \
#            "$PWD/build/tools/soundcheck/sound_check" "$PWD/build" nullsink
set -euo pipefail
for tool in pipewire wireplumber pipewire-pulse dbus-launch pactl; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_SINK
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    [ -s "$scratch/pulse.pid" ] && pids+=("$(cat "$scratch/pulse.pid")")
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -9 "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
pipewire >"$scratch/pipewire.log" 2>&1 &
pids+=($!)
sleep 0.5
wireplumber >"$scratch/wireplumber.log" 2>&1 &
pids+=($!)

cat >"$scratch/start-pulse" <<'START'
#!/usr/bin/env bash
scratch=$(dirname "$0")
pipewire-pulse >>"$scratch/pipewire-pulse.log" 2>&1 &
echo $! >"$scratch/pulse.pid"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && exit 0; sleep 0.05; done
exit 1
START
cat >"$scratch/restart-pulse" <<'RESTART'
#!/usr/bin/env bash
scratch=$(dirname "$0")
pid=$(cat "$scratch/pulse.pid")
kill "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
exec "$scratch/start-pulse"
RESTART
printf '#!/bin/sh\nexit 0\n' >"$scratch/suspending"
chmod +x "$scratch/start-pulse" "$scratch/restart-pulse" "$scratch/suspending"
"$scratch/start-pulse" || { echo "skipped: pipewire-pulse did not start"; exit 77; }
pactl load-module module-null-sink sink_name=nullsink >/dev/null
for _ in $(seq 50); do pactl list sinks short | grep -q nullsink && break; sleep 0.1; done
pactl set-default-sink nullsink
pactl info | grep -E "^Server (Name|Version)"
export SOUNDCHECK_RESTART_SERVER=$scratch/restart-pulse SOUNDCHECK_SUSPENDING=$scratch/suspending
"$@"
