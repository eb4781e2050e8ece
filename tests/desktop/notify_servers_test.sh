#!/usr/bin/env bash
# The pet's call under each notification server of Debian that is
# installed (notification-daemon, xfce4-notifyd, dunst), on Xvfb under
# openbox, each on a session bus of its own. The pet is named with markup,
# `<b>x</b> & <a href="file:///etc">y</a>`, and minimised:
#   1. the server says it reads markup in the body (body-markup), and the
#      call's body carries the name escaped, so it shows as written; the
#      summary (never markup) carries it as it is;
#   2. the way the server offers to act on the call brings the pet's
#      window back, active: notification-daemon a click on the bubble,
#      xfce4-notifyd its "Show the dragon" button, dunst a middle click.
# Servers that are not installed are named and skipped; with none the
# test skips.
#
#   tests/desktop/notify_servers_test.sh PROGRAM
#
# SCALEWICK_TEST_KEEP=1 keeps a screenshot of each call (SERVER.png).
# SCALEWICK_TEST_DISPLAY picks the first display to try (default :176).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(readlink -f "${1:-$here/build/scalewick}")
# shellcheck source=../../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
fail() { echo "notify servers test: FAILED: $*" >&2; exit 1; }
say() { echo "notify servers test: $*"; }

need Xvfb xdpyinfo xdotool xprop openbox dbus-daemon dbus-send dbus-monitor import
[ -x "$program" ] || fail "no program at $program"
unset QT_QPA_PLATFORM PULSE_SERVER
export SCALEWICK_TEST_DISPLAY=${SCALEWICK_TEST_DISPLAY:-:176}

# The servers, as Debian installs them.
declare -A servers=(
    [notification-daemon]=/usr/lib/notification-daemon/notification-daemon
    [xfce4-notifyd]=$(compgen -G '/usr/lib/*/xfce4/notifyd/xfce4-notifyd' | head -n1 || true)
    [dunst]=$(command -v dunst || true)
)
name='<b>x</b> & <a href="file:///etc">y</a>'
escaped='&lt;b&gt;x&lt;/b&gt; &amp; &lt;a href="file:///etc"&gt;y&lt;/a&gt;'

start_xvfb
openbox >"$scratch/openbox.log" 2>&1 &
desktop_pids+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

# server_window SERVER: the window the server shows the call in.
server_window() {
    case $1 in
    notification-daemon) xdotool search --onlyvisible --name '^Notification' ;;
    xfce4-notifyd) xdotool search --onlyvisible --name '^xfce4-notifyd$' ;;
    dunst) xdotool search --onlyvisible --classname '^dunst$' ;;
    esac 2>/dev/null | tail -n1
}

# act SERVER WINDOW: what the user does on that server's call to answer it.
act() {
    # shellcheck disable=SC2034 # all set by getwindowgeometry, two unread
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$2")"
    case $1 in
    notification-daemon) xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 10)) click 1 ;;
    # The button under the text, at the right.
    xfce4-notifyd) xdotool mousemove $((X + WIDTH - 80)) $((Y + HEIGHT - 30)) click 1 ;;
    dunst) xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 2 ;;
    esac
}

tried=0
for server in notification-daemon xfce4-notifyd dunst; do
    path=${servers[$server]}
    if [ -z "$path" ] || [ ! -x "$path" ]; then
        say "SKIP $server: not installed"
        continue
    fi
    tried=$((tried + 1))
    start_session_bus
    "$path" >"$scratch/$server.log" 2>&1 &
    server_pid=$!
    desktop_pids+=("$server_pid")
    # Asked of the bus, not of the name, which would start whichever
    # server the bus knows of.
    wait_for 10 sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q "boolean true"' ||
        fail "$server did not take the bus name"
    caps=$(dbus-send --session --print-reply --dest=org.freedesktop.Notifications \
        /org/freedesktop/Notifications org.freedesktop.Notifications.GetCapabilities)
    dbus-monitor "interface='org.freedesktop.Notifications',member='Notify'" >"$scratch/$server-calls.log" 2>&1 &
    desktop_pids+=($!)

    # Saved a needs tick short of hungry (see notify_test.sh).
    folder="$scratch/$server-pet"
    mkdir -p "$folder"
    record "$name" 30 455 100 2000 2000 >"$folder/dragon.dat"
    (cd "$folder" && exec "$program" >"$folder/out" 2>&1) &
    pet=$!
    desktop_pids+=("$pet")
    main=$(main_window "$pet" "$name")
    sleep 0.5 # openbox has framed it
    xdotool windowminimize --sync "$main"
    for _ in $(seq 300); do
        [ -n "$(server_window "$server")" ] && break
        sleep 0.05
    done
    [ -n "$(server_window "$server")" ] || fail "$server shows no call within 15 s: $(xdotool search --onlyvisible --name . getwindowname %@ 2>&1 | sort -u | tr "\n" ,)"
    sleep 0.5 # drawn
    import -window root "$scratch/$server.png"

    # 1. The name as written.
    bodies=$(grep -A5 'member=Notify' "$scratch/$server-calls.log" | sed -n 's/^ *string "\(.*\)"$/\1/p')
    if grep -q '"body-markup"' <<<"$caps"; then
        grep -qxF "$escaped is hungry. Take it hunting." <<<"$bodies" ||
            fail "$server reads markup, but the body was not escaped: $bodies"
        markup="reads markup: the body escaped"
    else
        grep -qxF "$name is hungry. Take it hunting." <<<"$bodies" ||
            fail "$server reads no markup, but the body is not the plain text: $bodies"
        markup="reads no markup: the body plain"
    fi
    grep -qxF "$name" <<<"$bodies" || fail "the summary is not the name as it is: $bodies"

    # 2. Back to the pet the server's way.
    act "$server" "$(server_window "$server")"
    wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $main ]" ||
        fail "$server: the call did not bring the pet's window back (active: $(xdotool getactivewindow))"
    xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && fail "$server: the window is still minimised"
    say "$server $markup; acting on the call brought the pet's window back"

    kill "$pet" "$server_pid"
    wait_end "$pet" 10 || fail "the pet did not end"
done
[ "$tried" -gt 0 ] || { echo "SKIP: no notification server installed"; exit 77; }
