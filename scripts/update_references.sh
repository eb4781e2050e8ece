#!/bin/sh
# Redraws every reference picture of the windows (tests/qt/references/)
# at scale 1, 1.5 and 2 with the Qt tests' fonts, and lays them all out,
# labelled, on one contact sheet for a person to look over (each shrunk to
# at most 320 px a side).
# Usage: scripts/update_references.sh [BUILD_DIR]   (default: build)
# Run it after changing what a window shows, look at the sheet, and commit
# the changed PNGs with the change.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
references="$here/tests/qt/references"
sheet="$build/reference-sheet.png"

cmake --build "$build" --target test_qt -j2
rm -f "$references"/*.png
for scale in 1 1.5 2; do
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale \
        SCALEWICK_UPDATE_REFERENCES=1 \
        "$build/tests/test_qt" --gtest_filter='QtWholeText.*:WindowPictures.*' \
        --gtest_brief=1 >/dev/null || true
done
montage -label '%t' -font DejaVu-Sans -pointsize 11 -background '#d8d8d8' \
    -geometry '320x320>+6+6' -tile 12x "$references"/*.png "$sheet"
echo "$(find "$references" -name '*.png' | wc -l) references in $references"
echo "contact sheet: $sheet"
