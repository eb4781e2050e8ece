#!/usr/bin/env bash
# The real program under a tiling Wayland compositor: sway, headless (no
# X server, no GPU, no input devices), Qt's wayland platform, read and
# driven over AT-SPI. A tiling compositor stretches a window over its tile
# unless the window cannot be resized; the title, the main window and a
# game window must each float at their own size. The title's picture is
# pressed (as a click does), Fly is pressed on the main window, the flight
# ends by itself, and File, Exit ends the program with the pet saved.
#   sway_test.sh PROGRAM
# SCALEWICK_TEST_KEEP=1 keeps the scratch folder, with a screenshot of
# each window as sway draws it (grim).
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

# sway refuses to run as root: as root the whole check runs as "nobody".
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed"; exit 77; }
    # A checkout under a folder only root may enter (mktemp -d makes one)
    # is out of nobody's reach.
    if ! setpriv --reuid=nobody --regid=nogroup --clear-groups \
        test -r "$0" -a -x "$program"; then
        echo "SKIP: \"nobody\" cannot reach $0 or $program (a folder above is closed to others)"
        exit 77
    fi
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env TMPDIR=/tmp "$0" "$@"
fi

# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
need sway swaymsg
need_atspi
qt_plugins=$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)
[ -n "$qt_plugins" ] || { echo "SKIP: Qt's wayland platform (qt6-wayland) is not installed"; exit 77; }

# A desktop of nothing but the pet: one 1280x800 output, no bar, no
# Xwayland.
cat >"$scratch/sway.config" <<'CONFIG'
output * resolution 1280x800 bg #3a5f7f solid_color
xwayland disable
CONFIG
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$scratch/sway.config" >"$scratch/sway.log" 2>&1 &
desktop_pids+=($!)
for _ in $(seq 200); do
    socket='' ipc=''
    for f in "$XDG_RUNTIME_DIR"/wayland-*; do
        if [ -e "$f" ] && [[ ${f##*/} != *lock* ]]; then socket=${f##*/}; break; fi
    done
    for f in "$XDG_RUNTIME_DIR"/sway-ipc.*.sock; do
        if [ -e "$f" ]; then ipc=$f; break; fi
    done
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    sleep 0.05
done
{ [ -n "$socket" ] && [ -n "$ipc" ]; } || fail "sway did not start: $(tail -n 5 "$scratch/sway.log")"
export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
wait_for 5 swaymsg -t get_outputs || fail "sway does not answer"

write_pet
start_session_bus
[ "${SCALEWICK_TEST_KEEP:-0}" = 1 ] && export SCALEWICK_TEST_SHOTS="$scratch"
"$python" "$here/atspi_check.py" sway "$program" "$scratch/pet"
