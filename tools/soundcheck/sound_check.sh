#!/usr/bin/env bash
# Real playback check: sound_check (see sound_check.cpp) records a null
# sink of a PulseAudio server of its own while the program's real player
# and the real program play, and judges what was heard, cut and in which
# order (bench/sound_latency.sh measures how soon). Exits 77 (skipped)
# where PulseAudio is not installed or will not start.
# Usage: tools/soundcheck/sound_check.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
checker=$build/tools/soundcheck/sound_check
[ -x "$checker" ] || { echo "build $checker first (cmake --build $build --target sound_check)" >&2; exit 1; }
exec "$here/tools/soundcheck/with_null_sink.sh" "$checker" "$build" nullsink
