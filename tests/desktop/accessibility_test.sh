#!/usr/bin/env bash
# The real program as a screen reader finds it: under Xvfb with a session
# bus of its own, read over AT-SPI (not through Qt's own classes): the
# title and main windows as windows, the pictures as named images, the
# bars as value items, the age as text; Space skips the title, and File,
# Exit chosen over AT-SPI ends the program with the pet saved.
#   accessibility_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
need Xvfb xdpyinfo xdotool
need_atspi

start_xvfb 1024x768
write_pet
start_session_bus
"$python" "$here/atspi_check.py" x11 "$program" "$scratch/pet"
