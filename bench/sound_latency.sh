#!/usr/bin/env bash
# The latency of what a listener hears: bench/sound_latency on a null sink
# of a PulseAudio server of its own (see sound_latency.cpp for the players
# and scenarios). Not a test: the figures depend on the machine's load,
# which is printed with them.
# Usage: bench/sound_latency.sh [build-dir] [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
bench=$build/bench/sound_latency
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target sound_latency)" >&2; exit 1; }
exec "$here/tools/soundcheck/with_null_sink.sh" "$bench" "${2:-5}"
