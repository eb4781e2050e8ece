#!/usr/bin/env bash
# What each window offers the window manager, read from outside under real
# ones (openbox and icewm): the actions the window manager allows
# (_NET_WM_ALLOWED_ACTIONS, made from the window's hints) for the title,
# the main window, the help menu and a topic, the three games, a message
# box (Help, About) and the name prompt (File, New).
#   - icewm follows the window's Motif hints: the title and the topic, the
#     games and the boxes may be neither minimised nor maximised, the main
#     window and the help menu minimised only;
#   - openbox takes the minimise and maximise buttons from the window's
#     type alone and ignores those hints (it offers every normal window,
#     dialog and utility window a minimise), and offers a maximise to any
#     window it can resize: of these, only the title (which the user may
#     enlarge); every window of a fixed size, the boxes among them, has
#     none.
#   frames_test.sh PROGRAM [WINDOW_MANAGER...]
# Prints one line a window: its name, then MIN and MAX where the window
# manager offers to minimise and maximise it ("-" for neither).
set -euo pipefail
program=$(realpath "$1")
shift
managers=("$@")
[ ${#managers[@]} -gt 0 ] || managers=(openbox icewm)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/desktop_session.sh
. "$here/../../scripts/desktop_session.sh"
need Xvfb xdpyinfo xdotool xprop wmctrl dbus-daemon "${managers[@]}"

# offers WINDOW : MIN and MAX as the window manager allows them.
offers() {
    local actions out=
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
    grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" && out+=" MIN"
    grep -q '_NET_WM_ACTION_MAXIMIZE_\(HORZ\|VERT\)' <<<"$actions" && out+=" MAX"
    out=${out# }
    echo "${out:--}"
}

# run_under MANAGER : every window once, each line "NAME: OFFERS" into
# $scratch/MANAGER.offers.
run_under() {
    local wm=$1 pid title main help topic game box name _
    start_xvfb
    "$wm" >"$scratch/$wm.log" 2>&1 &
    local wm_pid=$!
    desktop_pids+=("$wm_pid")
    wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "$wm did not start"
    write_pet
    (cd "$scratch/pet" && QT_QPA_PLATFORM=xcb exec "$program") >"$scratch/program-$wm.log" 2>&1 &
    pid=$!
    desktop_pids+=("$pid")
    local out=$scratch/$wm.offers
    : >"$out"
    # record NAME WINDOW : once the window manager has framed the window.
    record() {
        wait_for 5 sh -c "xprop -id $2 _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE" ||
            fail "$wm: $1 has no allowed actions: $(xprop -id "$2" _NET_WM_ALLOWED_ACTIONS)"
        echo "$1: $(offers "$2")" >>"$out"
    }
    title=$(find_window "$pid" '.') || fail "$wm: no title"
    record title "$title"
    main=$(main_window "$pid" Ember)
    record main "$main"

    for _ in 1 2 3; do
        xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
        xdotool key F1
        help=$(find_window "$pid" '^Help$') && break
    done
    [ -n "$help" ] || fail "$wm: F1 opened no help"
    record "help menu" "$help"
    xdotool mousemove --window "$help" 56 52 click 1 # Introduction
    topic=$(find_window "$pid" '^Introduction$') || fail "$wm: no topic window"
    record topic "$topic"
    wmctrl -i -c "$topic"
    wait_for 5 sh -c "xdotool search --all --onlyvisible --pid $pid --name '^Help\$'" || fail "$wm: the help menu did not come back"
    wmctrl -i -c "$help"

    # Each game, closed by its close box (Fly unsteered may end by itself
    # first, before its frame is read: then it is opened again).
    for game in "40 Flying" "120 Training" "200 Hunting"; do
        name=${game#* }
        for _ in 1 2 3 4 5; do
            xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
            xdotool mousemove --window "$main" "${game%% *}" 224 click 1
            box=$(find_window "$pid" "$name") || fail "$wm: no $name window"
            if wait_for 2 sh -c "xprop -id $box _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_CLOSE"; then
                echo "$name: $(offers "$box")" >>"$out"
                wmctrl -i -c "$box" 2>/dev/null || true
                wait_for 5 sh -c "xdotool search --all --onlyvisible --pid $pid --name '^Ember\$'" ||
                    fail "$wm: the main window did not come back after $name"
                continue 2
            fi
            wait_for 35 sh -c "xdotool search --all --onlyvisible --pid $pid --name '^Ember\$'" ||
                fail "$wm: the main window did not come back after $name"
        done
        fail "$wm: the $name window was never framed"
    done

    # Help, About: a message box.
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool mousemove --window "$main" 180 16 click 1
    sleep 0.3
    xdotool key a
    box=$(find_window "$pid" '^Scalewick$') || fail "$wm: no About box"
    record "message box" "$box"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key Return
    wait_for 5 sh -c "! xdotool search --all --onlyvisible --pid $pid --name '^Scalewick\$'" || fail "$wm: the About box stayed"

    # File, New: the name prompt.
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool mousemove --window "$main" 36 16 click 1
    sleep 0.3
    xdotool key n
    box=$(find_window "$pid" '^Scalewick$') || fail "$wm: no name prompt"
    record "input box" "$box"
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key Escape

    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    wait "$wm_pid" "$xvfb_pid" 2>/dev/null || true
    sed "s/^/$wm: /" "$out"
}

declare -A expected
expected[openbox]='title: MIN MAX
main: MIN
help menu: MIN
topic: MIN
Flying: MIN
Training: MIN
Hunting: MIN
message box: MIN
input box: MIN'
expected[icewm]='title: -
main: MIN
help menu: MIN
topic: -
Flying: -
Training: -
Hunting: -
message box: -
input box: -'

status=0
for wm in "${managers[@]}"; do
    run_under "$wm"
    [ -n "${expected[$wm]+set}" ] || continue
    if ! diff <(echo "${expected[$wm]}") "$scratch/$wm.offers" >"$scratch/$wm.diff"; then
        echo "FAIL: under $wm the windows offer other actions than they have (< expected, > offered):" >&2
        cat "$scratch/$wm.diff" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "ok: each window offers only what it has, as far as each window manager lets it say"
exit "$status"
