#!/usr/bin/env bash
# The start with the desktop, as a user and a desktop meet it: the build
# installed into a scratch prefix (with a blank in its name), the
# installed pet started from its launcher on Xvfb under openbox, and
# Options, Start with the Desktop chosen from its menu. The autostart
# entry that appears is then run the way a desktop runs its autostart
# folder at login (dex, an XDG autostart runner): the installed program
# starts in the data folder and shows the saved pet. Chosen again, the
# item removes the entry. Then the installed tree is moved to a folder
# whose name has a blank, both quotes and a percent sign, and the entry
# the item writes there is run by GLib's launcher (gio launch, the code
# a GNOME session starts its autostart entries with): dex and systemd's
# autostart generator do not undo the %% that the entry rules ask for.
#
#   tests/desktop/autostart_test.sh BUILD_DIR
#
# SCALEWICK_TEST_DISPLAY picks the first display to try (default :174).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
fail() { echo "autostart test: FAILED: $*" >&2; exit 1; }
say() { echo "autostart test: $*"; }

need Xvfb xdpyinfo xdotool xprop openbox dex gio
unset QT_QPA_PLATFORM PULSE_SERVER
export SCALEWICK_TEST_DISPLAY=${SCALEWICK_TEST_DISPLAY:-:174}

prefix="$scratch/pre fix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || fail "install: $(tail "$scratch/install.log")"
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
data="$XDG_DATA_HOME/scalewick"
mkdir -p "$data"
record Ember 30 500 100 2000 2000 >"$data/dragon.dat"

start_xvfb
openbox >"$scratch/openbox.log" 2>&1 &
desktop_pids+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

# choose_start_with_desktop WINDOW: Options, then the item's access key.
choose_start_with_desktop() {
    local menu
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    # The Options button: 1080 twips from the left, 1095 wide, 495 high.
    xdotool mousemove --window "$1" 108 16 click 1
    for _ in $(seq 100); do
        menu=$(xdotool search --onlyvisible --class scalewick 2>/dev/null | grep -v "^$1\$" | head -n1 || true)
        [ -n "$menu" ] && break
        sleep 0.05
    done
    [ -n "$menu" ] || fail "the Options menu did not show"
    xdotool key d
}

# The installed pet, started from its launcher (as the menu entry does).
"$prefix/bin/scalewick" >"$scratch/first.out" 2>&1 &
first=$!
desktop_pids+=("$first")
main=$(main_window "$first" Ember)
choose_start_with_desktop "$main"
# The glob is read again on each try: the item writes the entry a moment
# after the key press.
entry_written() { compgen -G "$XDG_CONFIG_HOME/autostart/*.desktop" >/dev/null; }
wait_for 5 entry_written || fail "no autostart entry in $XDG_CONFIG_HOME/autostart"
entries=("$XDG_CONFIG_HOME"/autostart/*.desktop)
entry=${entries[0]}
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$prefix/bin/scalewick\"" ] || fail "the entry's $exec_line"
say "the item wrote $(basename "$entry"): $exec_line"
kill "$first"
wait_end "$first" 10 || fail "the first pet did not end"

# started_pet PREFIX: the pet the autostart started runs the program
# installed in PREFIX, in the data folder, and shows Ember; its main
# window is left in $main.
started_pet() {
    local window='' started
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --class scalewick 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || fail "nothing started with the desktop: $(cat "$scratch/runner.out")"
    started=$(xdotool getwindowpid "$window")
    desktop_pids+=("$started")
    [ "$(readlink -f "/proc/$started/exe")" = "$(readlink -f "$1/libexec/scalewick/scalewick")" ] ||
        fail "the autostart ran $(readlink -f "/proc/$started/exe")"
    [ "$(readlink -f "/proc/$started/cwd")" = "$(readlink -f "$data")" ] ||
        fail "the autostarted pet runs in $(readlink -f "/proc/$started/cwd"), not the data folder"
    main=$(main_window "$started" Ember)
    pet=$started
}

# Login: the desktop runs what its autostart folder says.
dex -a -s "$XDG_CONFIG_HOME/autostart" >"$scratch/runner.out" 2>&1 || fail "dex: $(cat "$scratch/runner.out")"
started_pet "$prefix"
say "the autostart entry started the installed pet in its data folder: Ember is back"

choose_start_with_desktop "$main"
wait_for 5 sh -c "! test -e '$entry'" || fail "choosing the item again left the entry"
kill -0 "$pet" || fail "the pet ended"
say "chosen again, the item removed the entry"
kill "$pet"
# Not this shell's child: its end is seen, not waited for.
wait_for 10 sh -c "! kill -0 $pet" || fail "the autostarted pet did not end"

# A launcher whose path has a blank, both quotes and a percent sign.
odd="$scratch/it's \"100%\" odd"
mv "$prefix" "$odd"
"$odd/bin/scalewick" >"$scratch/odd.out" 2>&1 &
first=$!
desktop_pids+=("$first")
main=$(main_window "$first" Ember)
choose_start_with_desktop "$main"
wait_for 5 test -e "$entry" || fail "no autostart entry from $odd"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=env \"$scratch/it's \\\\\"100%%\\\\\" odd/bin/scalewick\"" ] ||
    fail "the entry's $exec_line"
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
say "the item wrote $exec_line"
kill "$first"
wait_end "$first" 10 || fail "the pet in $odd did not end"
gio launch "$entry" >"$scratch/runner.out" 2>&1 || fail "gio launch: $(cat "$scratch/runner.out")"
started_pet "$odd"
say "GLib's launcher ran that entry: Ember is back"
