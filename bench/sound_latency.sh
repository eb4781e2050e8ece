#!/usr/bin/env bash
# The latency of what a listener hears, on a null sink of a PulseAudio
# server of its own. Not a test: the figures depend on the machine's load,
# which is printed with them.
#   1. bench/sound_latency (see sound_latency.cpp): the program's player
#      beside the other ways a program could play an effect, the sink kept
#      at a short latency;
#   2. sound_check --bench (tools/soundcheck/sound_check.cpp): the
#      program's player against paplay, each alone, beside a recorder of
#      the sink at its default latency and at 2 s, beside a music-like
#      stream at 2 s, on a sink suspended when idle, and across a restart
#      of the server: the onset of every sound after the first (median and
#      worst), and how many of those sent were heard.
# Usage: bench/sound_latency.sh [build-dir] [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
rounds=${2:-5}
bench=$build/bench/sound_latency
checker=$build/tools/soundcheck/sound_check
for tool in "$bench" "$checker"; do
    [ -x "$tool" ] || { echo "build $tool first (cmake --build $build --target $(basename "$tool"))" >&2; exit 1; }
done
echo "== players, the sink at a short latency"
"$here/tools/soundcheck/with_null_sink.sh" "$bench" "$rounds"
echo "== the program's player and paplay, beside other clients of the server"
"$here/tools/soundcheck/with_null_sink.sh" "$checker" "$build" nullsink --bench "$rounds"
