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
# shellcheck source=scratch_sound_server.sh
. "$(dirname "$0")/scratch_sound_server.sh"
sound_server_need pipewire wireplumber pipewire-pulse dbus-launch pactl

eval "$(dbus-launch --sh-syntax)"
sound_server_pids+=("$DBUS_SESSION_BUS_PID")
pipewire >"$scratch/pipewire.log" 2>&1 &
sound_server_pids+=($!)
sleep 0.5
wireplumber >"$scratch/wireplumber.log" 2>&1 &
sound_server_pids+=($!)

cat >"$scratch/start-server" <<'START'
#!/usr/bin/env bash
scratch=$(dirname "$0")
pipewire-pulse >>"$scratch/pipewire-pulse.log" 2>&1 &
echo $! >"$scratch/server.pid"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && exit 0; sleep 0.05; done
exit 1
START
printf '#!/bin/sh\nexit 0\n' >"$scratch/suspending"
sound_server_start
pactl load-module module-null-sink sink_name=nullsink >/dev/null
for _ in $(seq 50); do pactl list sinks short | grep -q nullsink && break; sleep 0.1; done
pactl set-default-sink nullsink
pactl info | grep -E "^Server (Name|Version)"
"$@"
