# shellcheck shell=bash
# Shared by with_null_sink.sh and with_pipewire_sink.sh (sourced, after
# `set -euo pipefail`): a scratch folder with its own home and runtime
# folders (so nothing of the user's is touched), the end of every process
# started beside it, whatever happens, and the scripts the command is told
# of. The sourcing script writes $scratch/start-server, which starts the
# server in the background, keeps its pid in $scratch/server.pid and
# returns once the server answers; and $scratch/suspending (see below).
#
#   sound_server_need TOOL...   exits 77 (skipped) where one is missing
#   sound_server_pids+=(PID)    other processes to end with the server
#   sound_server_start          starts the server (exits 77 where it will
#                               not start) and exports, for the command
#                               the script then runs,
#     SOUNDCHECK_RESTART_SERVER  stops the server and starts it again, as a
#                                desktop's server is restarted;
#     SOUNDCHECK_SUSPENDING      $scratch/suspending, run with "on" or "off".

# shellcheck source=../../scripts/end_processes.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/end_processes.sh"

scratch=$(mktemp -d)
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_SINK
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
sound_server_pids=()

sound_server_cleanup() {
    # The server last started, then whatever was started before it.
    local pids=()
    [ -s "$scratch/server.pid" ] && pids+=("$(cat "$scratch/server.pid")")
    end_processes "${pids[@]}" "${sound_server_pids[@]}"
    rm -rf "$scratch"
}
trap sound_server_cleanup EXIT

sound_server_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
}

sound_server_start() {
    cat >"$scratch/restart-server" <<'RESTART'
#!/usr/bin/env bash
scratch=$(dirname "$0")
pid=$(cat "$scratch/server.pid")
kill "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
exec "$scratch/start-server"
RESTART
    chmod +x "$scratch/start-server" "$scratch/restart-server" "$scratch/suspending"
    if ! "$scratch/start-server"; then
        echo "skipped: the sound server did not start here"
        cat "$scratch"/*.log 2>/dev/null || true
        exit 77
    fi
    export SOUNDCHECK_RESTART_SERVER=$scratch/restart-server
    export SOUNDCHECK_SUSPENDING=$scratch/suspending
}
