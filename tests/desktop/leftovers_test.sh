#!/usr/bin/env bash
# The real program started over what crashes, other programs and other
# people leave in its folder. Each case: what is on disk before, what the
# user sees, what is on disk after the session ends (SIGTERM).
#
#   lock, any leftover no live copy holds   the pet, as saved
#   lock held by a live copy that is silent refused, saying so, nothing written
#   a record the user may not read          the name prompt, then the warning;
#                                           the record untouched
#   a link to a device or a FIFO            the same; the device, the FIFO stay
#   a huge file that is no record           the name prompt; the file moved
#                                           aside whole, the new pet saved
#   a link to the user's ../docs/report     the pet; the user's report.tmp2024
#                                           and report.tmpBackup beside it stay
#   a running pet's folder, bind-mounted    "already running", exit 0; the
#   elsewhere, started there                first copy answered and runs on
#   a running pet's folder renamed, a new   the new folder's pet; the first
#   one at its old path                     copy runs on in the renamed one
#
#   tests/desktop/leftovers_test.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# shellcheck source=../../scripts/desktop_session.sh
. "$here/scripts/desktop_session.sh"
fail() { echo "leftovers test: FAILED: $*" >&2; exit 1; }
say() { echo "leftovers test: $*"; }

need Xvfb xdpyinfo xdotool openbox flock setpriv
[ -x "$program" ] || fail "no program at $program"
unset QT_QPA_PLATFORM PULSE_SERVER

# The program runs as an ordinary user, as on a desktop: root reads every
# file, so a case about permissions means nothing to it. As root the
# cases run as "nobody", in folders it owns.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$scratch"
fi
give() { [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$@"; }

# Small file systems mounted by a case go when the test ends.
mounts=()
unmount_and_clean_up() {
    local status=$? m
    for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
    (exit "$status")
    desktop_cleanup
}
trap unmount_and_clean_up EXIT

start_xvfb
openbox >/dev/null 2>&1 &
desktop_pids+=($!)

saved=$(record Rex 30 500 500 2000 2000)
pid=
# start_pet FOLDER [WHERE [OUT]] : the program in FOLDER/WHERE (default
# FOLDER/pet), its output in OUT (default FOLDER/out).
start_pet() {
    local folder=$1 where=${2:-$1/pet} out=${3:-$1/out}
    mkdir -p "$folder/home" "$folder/run"
    chmod 700 "$folder/run"
    give "$folder/home" "$folder/run"
    (cd "$where" && exec env HOME="$folder/home" XDG_RUNTIME_DIR="$folder/run" \
        "${as_user[@]}" "$program" >"$out" 2>&1) &
    pid=$!
    desktop_pids+=("$pid")
}
# A first copy, already running when the case starts its own: its pid.
first=
start_first() {
    start_pet "$1" "$1/pet" "$1/first.out"
    first=$pid
    main_window "$first" "$2" >/dev/null
}

# Skips the title (a click) and, where the pet is new, answers the name
# prompt with NAME; "warned" when a message box follows the answer.
name_the_pet() {
    local pid=$1 name=$2 title prompt box
    title=$(find_window "$pid" '.') || fail "no window at all"
    xdotool mousemove --window "$title" 100 100 click 1
    prompt=$(find_window "$pid" '^Scalewick$') || fail "no name prompt"
    # Typed as a user types, into the focused window: keys sent to a
    # window would reach a box that the first key has closed.
    xdotool windowactivate --sync "$prompt" 2>/dev/null || true
    xdotool type "$name"
    xdotool key Return
    # Either the main window, or first a message box.
    box=
    for _ in $(seq 200); do
        xdotool search --all --onlyvisible --pid "$pid" --name "^$name\$" >/dev/null 2>&1 && return 0
        box=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Scalewick$' 2>/dev/null |
            grep -vx "$prompt" | head -n1 || true)
        [ -n "$box" ] && break
        sleep 0.05
    done
    if [ -n "$box" ]; then
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        xdotool key Return
        echo warned
    fi
}

# --- the cases: set-up, what the user sees, the check after -------------
# Each set-up gets the case's folder; the pet's folder is "$1/pet", another
# folder is "$1/elsewhere".
lock_empty() { : >"$1/pet/dragon.dat.lock"; }
lock_junk() { printf '\001\377 junk\n\n' >"$1/pet/dragon.dat.lock"; }
lock_other_host() { printf '999999\nscalewick\notherhost\nxyz\n' >"$1/pet/dragon.dat.lock"; }
lock_folder() { mkdir "$1/pet/dragon.dat.lock"; }
lock_dangling() { ln -s "$1/elsewhere/nothing" "$1/pet/dragon.dat.lock"; }
lock_link() {
    echo "the user's file" >"$1/elsewhere/victim"
    ln -s "$1/elsewhere/victim" "$1/pet/dragon.dat.lock"
}
lock_live() {
    # A live process holds the lock and never answers (a frozen copy).
    "${as_user[@]}" flock "$1/pet/dragon.dat.lock" sleep 60 &
    desktop_pids+=($!)
    wait_for 5 test -e "$1/pet/dragon.dat.lock" || fail "flock made no lock"
    sleep 0.2
}
write_only() { chmod 200 "$1/pet/dragon.dat"; }
device_link() {
    rm "$1/pet/dragon.dat"
    mknod "$1/elsewhere/zero" c 1 5
    chmod 666 "$1/elsewhere/zero"
    ln -s "$1/elsewhere/zero" "$1/pet/dragon.dat"
}
fifo_link() {
    rm "$1/pet/dragon.dat"
    mkfifo -m 666 "$1/elsewhere/fifo"
    ln -s "$1/elsewhere/fifo" "$1/pet/dragon.dat"
}
small_disk() {
    # A 1 GB sparse file on a 32 MB file system: no copy of it would fit.
    mount -t tmpfs -o size=32m tmpfs "$1/pet" || return 1
    mounts+=("$1/pet")
    printf 'junk' >"$1/pet/dragon.dat"
    truncate -s 1G "$1/pet/dragon.dat"
}
huge_file() {
    printf 'junk' >"$1/pet/dragon.dat"
    truncate -s 2G "$1/pet/dragon.dat"
    stat -c %i "$1/pet/dragon.dat" >"$1/inode"
}

linked_report() {
    mkdir "$1/elsewhere/docs"
    mv "$1/pet/dragon.dat" "$1/elsewhere/docs/report"
    echo "the user's draft" >"$1/elsewhere/docs/report.tmp2024"
    echo "the user's backup" >"$1/elsewhere/docs/report.tmpBackup"
    ln -s ../elsewhere/docs/report "$1/pet/dragon.dat"
}
bind_mounted() {
    start_first "$1" Rex
    mkdir "$1/elsewhere/mounted"
    mount --bind "$1/pet" "$1/elsewhere/mounted" || return 1
    mounts+=("$1/elsewhere/mounted")
    start_in=$1/elsewhere/mounted
}
renamed() {
    printf '%s' "$(record Max 40 500 500 2000 2000)" >"$1/pet/dragon.dat"
    start_first "$1" Max
    mv "$1/pet" "$1/moved"
    mkdir "$1/pet"
    printf '%s' "$saved" >"$1/pet/dragon.dat"
}

saved_rex() { grep -q '^"Rex" ' "$1/pet/dragon.dat" && [ "$(cat "$1/pet/dragon.dat")" != "$saved" ]; }
no_lock() { [ ! -e "$1/pet/dragon.dat.lock" ] && [ ! -L "$1/pet/dragon.dat.lock" ]; }
rex_and_no_lock() { saved_rex "$1" && no_lock "$1"; }
victim_kept() { rex_and_no_lock "$1" && [ "$(cat "$1/elsewhere/victim")" = "the user's file" ]; }
untouched() { [ "$(cat "$1/pet/dragon.dat")" = "$saved" ]; }
write_only_kept() {
    [ "$(stat -c %a "$1/pet/dragon.dat")" = 200 ] && chmod 600 "$1/pet/dragon.dat" &&
        untouched "$1" && [ ! -e "$1/pet/dragon.dat.unreadable" ]
}
device_kept() { [ -c "$1/elsewhere/zero" ] && [ -L "$1/pet/dragon.dat" ]; }
fifo_kept() { [ -p "$1/elsewhere/fifo" ] && [ -L "$1/pet/dragon.dat" ]; }
new_pet_saved() {
    [ "$(stat -c %s "$1/pet/dragon.dat.unreadable")" = 1073741824 ] &&
        grep -q '^"Nova" ' "$1/pet/dragon.dat"
}
report_and_drafts() {
    grep -q '^"Rex" ' "$1/elsewhere/docs/report" && [ -L "$1/pet/dragon.dat" ] &&
        [ "$(cat "$1/elsewhere/docs/report.tmp2024")" = "the user's draft" ] &&
        [ "$(cat "$1/elsewhere/docs/report.tmpBackup")" = "the user's backup" ] &&
        [ "$(find "$1/elsewhere/docs" -mindepth 1 | wc -l)" = 3 ]
}
# The first copy runs on, and saves its own pet where it is now.
first_ends() {
    local where=$2 name=$3
    kill -0 "$first" 2>/dev/null || return 1
    kill -TERM "$first"
    wait_end "$first" 10 || return 1
    grep -q "^\"$name\" " "$1/$where/dragon.dat" && [ ! -e "$1/$where/dragon.dat.lock" ]
}
first_answered() { grep -q 'brought to the front' "$1/out" && first_ends "$1" pet Rex; }
both_pets() { rex_and_no_lock "$1" && first_ends "$1" moved Max; }
moved_aside() {
    [ "$(stat -c '%i %s' "$1/pet/dragon.dat.unreadable")" = "$(cat "$1/inode") 2147483648" ] &&
        grep -q '^"Nova" ' "$1/pet/dragon.dat"
}

# label | set-up | sees: pet / prompt / prompt+warning / refused / front
# (told that the pet already runs) | check
cases=(
    "lock: an empty file|lock_empty|pet|rex_and_no_lock"
    "lock: junk|lock_junk|pet|rex_and_no_lock"
    "lock: a dead copy's on another host|lock_other_host|pet|rex_and_no_lock"
    "lock: a folder|lock_folder|pet|rex_and_no_lock"
    "lock: a dangling link|lock_dangling|pet|rex_and_no_lock"
    "lock: a link to another file|lock_link|pet|victim_kept"
    "lock: held by a live copy that does not answer|lock_live|refused|untouched"
    "record: write-only (mode 200)|write_only|prompt+warning|write_only_kept"
    "record: a link to a device|device_link|prompt+warning|device_kept"
    "record: a link to a FIFO elsewhere|fifo_link|prompt+warning|fifo_kept"
    "record: a 2 GB file that is no record|huge_file|prompt|moved_aside"
    "record: a 1 GB file on a 32 MB file system|small_disk|prompt|new_pet_saved"
    "record: a link to the user's ../docs/report|linked_report|pet|report_and_drafts"
    "folder: a running pet's, bind-mounted elsewhere|bind_mounted|front|first_answered"
    "folder: a running pet's renamed, a new one at its path|renamed|pet|both_pets"
)

n=0
for row in "${cases[@]}"; do
    IFS='|' read -r label setup sees check <<<"$row"
    n=$((n + 1))
    case $setup in device_link | small_disk | bind_mounted)
        if [ "$(id -u)" -ne 0 ]; then
            say "$label: skipped (only root makes a device or mounts a file system)"
            continue
        fi ;;
    esac
    folder=$scratch/case$n
    mkdir -p "$folder/pet" "$folder/elsewhere"
    printf '%s' "$saved" >"$folder/pet/dragon.dat"
    give "$folder/pet" "$folder/elsewhere"
    start_in=$folder/pet
    if ! "$setup" "$folder"; then
        say "$label: skipped (no such file system here)"
        continue
    fi
    give "$folder/pet" "$folder/elsewhere"
    start_pet "$folder" "$start_in"
    case $sees in
    front)
        wait_end "$pid" 10 || fail "$label: still running 10 s later"
        [ "$end_status" -eq 0 ] || fail "$label: ended with status $end_status: $(cat "$folder/out")"
        ;;
    pet)
        main_window "$pid" Rex >/dev/null
        ;;
    prompt | prompt+warning)
        warned=$(name_the_pet "$pid" Nova)
        find_window "$pid" '^Nova$' >/dev/null || fail "$label: no main window for the new pet"
        if [ "$sees" = prompt+warning ]; then
            [ "$warned" = warned ] || fail "$label: the user was not told that the pet can't be saved"
        else
            [ -z "$warned" ] || fail "$label: an unexpected message box"
        fi
        ;;
    refused)
        wait_end "$pid" 10 || fail "$label: still running 10 s later"
        [ "$end_status" -ne 0 ] || fail "$label: ended with status 0"
        grep -q 'does not answer' "$folder/out" || fail "$label: said $(cat "$folder/out")"
        grep -q 'brought to the front' "$folder/out" && fail "$label: claims a copy answered"
        ;;
    esac
    if [ "$sees" != refused ] && [ "$sees" != front ]; then
        kill -TERM "$pid"
        wait_end "$pid" 10 || fail "$label: did not end on SIGTERM"
    fi
    "$check" "$folder" || fail "$label: on disk after:
$(ls -la "$folder/pet" "$folder/elsewhere"; cat -A "$folder/pet/dragon.dat" 2>/dev/null | head -c 300)
$(cat "$folder/out")"
    say "$label: $sees, then as expected on disk"
done
