#!/usr/bin/env bash
# What the sound server is told of the program's sounds: while the real
# player plays one, the server's list of playing streams names the
# application, its id and icon, the event role and the sound's name (so
# that mixers list it, and the desktop's event-sound volume and policies
# apply). Runs beside a PulseAudio server of its own (with_null_sink.sh);
# exits 77 (skipped) where PulseAudio is not installed or will not start.
# Usage: tools/soundcheck/stream_properties.sh [build-dir]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
player=$build/play_sounds
[ -x "$player" ] || { echo "build $player first (cmake --build $build --target play_sounds)" >&2; exit 1; }
# shellcheck disable=SC2016 # expanded by the inner bash, from its arguments
exec "$here/tools/soundcheck/with_null_sink.sh" bash -c '
set -euo pipefail
out=$(mktemp)
trap "rm -f \"\$out\"" EXIT
# A long sound, played twice: the stream is open for over a second.
QT_QPA_PLATFORM=offscreen "$1" yawn.wav@0 yawn.wav@700 >/dev/null &
player=$!
listed=""
for _ in $(seq 200); do
    pactl list sink-inputs >"$out"
    grep -q "application.name" "$out" && { listed=yes; break; }
    kill -0 "$player" 2>/dev/null || break
    sleep 0.02
done
wait "$player" || { echo "FAIL: the player failed"; exit 1; }
[ -n "$listed" ] || { echo "FAIL: no stream was listed while the sound played"; exit 1; }
cat "$out"
failed=0
for want in "media.role = \"event\"" "application.name = \"Scalewick\"" \
    "application.id = \"io.github.scalewick.scalewick\"" \
    "application.icon_name = \"scalewick\"" "media.name = \"yawn\""; do
    grep -qF "$want" "$out" || { echo "FAIL: the stream lacks $want"; failed=1; }
done
[ "$failed" = 0 ] && echo "ok: the stream says what it is"
exit "$failed"
' check "$player"
