# shellcheck shell=bash
# Debian packages the project needs, and a function that installs the
# missing ones (as root) or prints the exact command (otherwise).
# Sourced by ./run and ./test.

# shellcheck disable=SC2034 # both lists are read by ./run and ./test
SCALEWICK_BUILD_PACKAGES="cmake g++ make pkg-config qt6-base-dev libpulse-dev libxcb1-dev festival festvox-us-slt-hts sox fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35"
SCALEWICK_TEST_PACKAGES="ccache googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream xvfb xdotool locales x11-utils dbus dbus-x11 dpkg-dev debhelper lintian clang-format-14 x11-xserver-utils wmctrl openbox icewm dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 weston qt6-wayland pulseaudio strace iproute2 x11-session-utils dunst notification-daemon xfce4-notifyd dex libglib2.0-bin sway grim shellcheck man-db"

scalewick_missing_packages() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    echo "${missing[*]}"
}

# scalewick_ensure_packages PKG... : installs what is missing.
scalewick_ensure_packages() {
    local missing
    missing=$(scalewick_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Scalewick needs these Debian packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $missing" >&2
        return 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing >/dev/null
}
