#!/usr/bin/env bash
# Installs the build into a scratch prefix (with a blank in its name, as a
# home folder may have) and checks what lies there: every file in its place,
# the menu entry and the metainfo clean under their validators, and the
# launcher, started by the menu entry's command line, running the program in
# the per-user data folder without copying any sound there (the program
# finds the installed ones itself) and leaving a user's own WAV alone. The program itself is swapped for a stand-in that reports
# where it runs, so no display is needed.
#
#   install_test.sh BUILD_DIR APPSTREAM_ID
set -euo pipefail
build=$1
id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/pre fix"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }

# Every file in its place.
[ -x "$prefix/bin/scalewick" ] || fail "no launcher bin/scalewick"
[ -x "$prefix/libexec/scalewick/scalewick" ] || fail "no program libexec/scalewick/scalewick"
[ -f "$prefix/libexec/scalewick/libscalewick-sound.so" ] || fail "no sound module beside the program"
sounds=$(find "$prefix/share/scalewick/sounds" -name '*.wav' | wc -l)
[ "$sounds" -eq 22 ] || fail "$sounds sounds installed, not 22"
# Where the program looks for them, from where it lies.
[ -f "$prefix/libexec/scalewick/../../share/scalewick/sounds/hum.wav" ] ||
    fail "the sounds are not in share/scalewick/sounds beside libexec/scalewick"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/scalewick.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
done
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "no menu entry"
[ -f "$metainfo" ] || fail "no metainfo"
[ -f "$prefix/share/man/man6/scalewick.6" ] || fail "no manual page"
# The manual page, set on a terminal of 80 columns and on a narrower one,
# with nothing for groff to warn of (a path too long to fit its line).
for width in 80 60; do
    out=$(MANWIDTH=$width man --warnings -l "$prefix/share/man/man6/scalewick.6" 2>&1 >/dev/null) ||
        fail "man at $width columns: $out"
    [ -z "$out" ] || fail "man at $width columns warns: $out"
done

# Both validators, with nothing to say.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
out=$(appstreamcli validate --pedantic --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli: $out"
case "$out" in *"Validation was successful"*) ;; *) fail "appstreamcli says: $out" ;; esac
echo "$out" | grep -qE '^[EWIP]:' && fail "appstreamcli has remarks: $out"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the menu entry"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "no project licence"
grep -q '<release version="[0-9.]*" date="[0-9-]*"/>' "$metainfo" || fail "no release"
grep -q '\.example' "$metainfo" && fail "a placeholder address in the metainfo"
grep -qx 'Categories=Game;Simulation;' "$desktop" || fail "categories"
grep -qx 'Icon=scalewick' "$desktop" || fail "icon name"

# The stand-in program: where it runs, what it finds there.
cat >"$prefix/libexec/scalewick/scalewick" <<'STANDIN'
#!/bin/sh
{ pwd; ls; echo "args:$*"; } >"$SCALEWICK_TEST_REPORT"
STANDIN
chmod +x "$prefix/libexec/scalewick/scalewick"

# The menu entry's command line, as a desktop would run it (no field codes:
# the one word, quoted as the entry's rules say).
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
command=$(printf '%s' "$exec_line" | sed 's/\\\\/\\/g')
eval "set -- $command"
[ "$#" -eq 1 ] || fail "Exec= is not one word: $exec_line"
[ "$1" = "$prefix/bin/scalewick" ] || fail "Exec= names '$1', not the launcher"
launch=$1

home="$scratch/home"
mkdir -p "$home"
report="$scratch/report"

# A first start: no data folder yet.
env -i HOME="$home" PATH=/usr/bin:/bin SCALEWICK_TEST_REPORT="$report" "$launch"
data="$home/.local/share/scalewick"
[ "$(head -n1 "$report")" = "$data" ] || fail "ran in $(head -n1 "$report"), not $data"
copied=$(find "$data" -name '*.wav' | wc -l)
[ "$copied" -eq 0 ] || fail "$copied sounds copied into the data folder"

# A user's own sound stays, nothing else comes, the pet stays.
printf 'my own hum' >"$data/hum.wav"
printf 'pet record' >"$data/dragon.dat"
env -i HOME="$home" PATH=/usr/bin:/bin SCALEWICK_TEST_REPORT="$report" "$launch" one two
[ "$(cat "$data/hum.wav")" = "my own hum" ] || fail "the user's hum.wav was replaced"
copied=$(find "$data" -name '*.wav' | wc -l)
[ "$copied" -eq 1 ] || fail "$copied sounds in the data folder, not the user's one"
[ "$(cat "$data/dragon.dat")" = "pet record" ] || fail "dragon.dat was touched"
grep -qx 'args:one two' "$report" || fail "arguments not passed on"

# XDG_DATA_HOME wins when it is a full path, and is ignored when relative.
xdg="$scratch/xdg data"
env -i HOME="$home" XDG_DATA_HOME="$xdg" PATH=/usr/bin:/bin SCALEWICK_TEST_REPORT="$report" "$launch"
[ "$(head -n1 "$report")" = "$xdg/scalewick" ] || fail "XDG_DATA_HOME not followed"
(cd "$scratch" && env -i HOME="$home" XDG_DATA_HOME=relative PATH=/usr/bin:/bin \
    SCALEWICK_TEST_REPORT="$report" "$launch")
[ "$(head -n1 "$report")" = "$data" ] || fail "a relative XDG_DATA_HOME was followed"

# Started through a link elsewhere (a user's ~/bin), it still finds its files.
ln -s "$launch" "$scratch/linked"
env -i HOME="$home" PATH=/usr/bin:/bin SCALEWICK_TEST_REPORT="$report" "$scratch/linked"
[ "$(head -n1 "$report")" = "$data" ] || fail "started through a link, it ran elsewhere"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install into a scratch prefix: every check passed"
