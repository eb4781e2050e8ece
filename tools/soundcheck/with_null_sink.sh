#!/usr/bin/env bash
# Runs a command beside a PulseAudio server of its own whose only output is
# a null sink named "nullsink" (HOME and XDG_RUNTIME_DIR point at a scratch
# folder, so nothing of the user's is touched), then stops the server.
# The command finds two scripts named in its environment:
#   SOUNDCHECK_RESTART_SERVER  stops the server and starts it again, as a
#                              desktop's server is restarted;
#   SOUNDCHECK_SUSPENDING      arg "on" loads module-suspend-on-idle with a
#                              one-second timeout (as desktops have it),
#                              "off" unloads it.
# Exits 77 (skipped) where PulseAudio is not installed or will not start.
# Usage: tools/soundcheck/with_null_sink.sh COMMAND [ARGS...]
set -euo pipefail
# shellcheck source=scratch_sound_server.sh
. "$(dirname "$0")/scratch_sound_server.sh"
sound_server_need pulseaudio

cat >"$scratch/start-server" <<'START'
#!/usr/bin/env bash
scratch=$(dirname "$0")
pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink" --load=module-always-sink \
    >>"$scratch/pulse.log" 2>&1 &
echo $! >"$scratch/server.pid"
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && pactl info >/dev/null 2>&1 && exit 0
    kill -0 "$(cat "$scratch/server.pid")" 2>/dev/null || exit 1
    sleep 0.05
done
exit 1
START
cat >"$scratch/suspending" <<'SUSPEND'
#!/usr/bin/env bash
if [ "$1" = on ]; then
    pactl load-module module-suspend-on-idle timeout=1 >/dev/null
else
    pactl unload-module module-suspend-on-idle
fi
SUSPEND
sound_server_start
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
"$@"
