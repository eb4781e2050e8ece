# shellcheck shell=bash
# end_processes PID... : ends processes a script started, whatever they
# do with SIGTERM: TERM first, then up to 2 s for them to go, then KILL
# for any still running (some, like oneko, ignore TERM, and a cleanup
# that waited on them would never end). Each is then reaped when it is
# the shell's child. Sourced by the scripts that run real programs.
end_processes() {
    local pid _ left
    [ "$#" -gt 0 ] || return 0
    kill "$@" 2>/dev/null || true
    for _ in $(seq 40); do
        left=0
        for pid in "$@"; do
            process_running "$pid" && { left=1; break; }
        done
        [ "$left" = 0 ] && break
        sleep 0.05
    done
    for pid in "$@"; do
        if process_running "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
    done
    for pid in "$@"; do
        wait "$pid" 2>/dev/null || true
    done
}

# process_running PID : whether it runs (a process that has ended but is
# not reaped yet, a zombie, does not).
process_running() {
    local stat
    kill -0 "$1" 2>/dev/null || return 1
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}
