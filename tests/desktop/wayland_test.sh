#!/usr/bin/env bash
# The real program under Wayland: weston's headless back end (no X server
# at all), Qt's wayland platform. The title is passed (its picture pressed
# over AT-SPI, as a click does), the main window comes, and File, Exit
# chosen over AT-SPI closes the program with "dragon.dat" written.
#   wayland_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
need weston
need_atspi
qt_plugins=$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)
[ -n "$qt_plugins" ] || { echo "SKIP: Qt's wayland platform (qt6-wayland) is not installed"; exit 77; }

start_weston
write_pet
start_session_bus
"$python" "$here/atspi_check.py" wayland "$program" "$scratch/pet"
