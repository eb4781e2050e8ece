#!/usr/bin/env bash
# Builds the Debian package from the tree as a packager would
# (dpkg-buildpackage -b -us -uc, in a copy of the tree), has lintian look
# at it (an error fails; the warnings are listed), unpacks it into a
# scratch root and checks what lies there: every file in its place, the
# menu entry and the metainfo clean under their validators, the version
# the same in debian/changelog, the program and the metainfo, and the
# dependencies the program needs to run on a machine without the build
# packages.
#
#   deb_test.sh [OUT_DIR]        (default: build-deb in the tree)
# Environment: DEB_BUILD_OPTIONS, passed to the build (./test gives
# nocheck: it has run every test already).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build-deb}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
project_version=$(sed -n 's/^project(scalewick VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
[ "$version" = "$project_version" ] ||
    fail "debian/changelog says $version, CMakeLists.txt says $project_version"

# A copy of the tree, without build folders: the package builds in it and
# leaves its files beside it.
rm -rf "$out"
mkdir -p "$out/scalewick-$version"
(cd "$here" && tar --exclude='./build*' --exclude=./.git -cf - .) | (cd "$out/scalewick-$version" && tar -xf -)
# The compiler cache, where there is one, speeds up a second run.
if command -v ccache >/dev/null && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
if ! (cd "$out/scalewick-$version" && dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1; then
    tail -n 60 "$out/build.log" >&2
    echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
fi
deb=$(ls "$out"/scalewick_"$version"_*.deb)
changes=$(ls "$out"/scalewick_"$version"_*.changes)

# lintian: no errors; every other remark listed.
if lintian --fail-on error --display-info "$changes" >"$out/lintian.log" 2>&1; then
    echo "lintian: no errors; $(grep -c '^W:' "$out/lintian.log" || true) warning(s), $(grep -c '^I:' "$out/lintian.log" || true) note(s)"
else
    fail "lintian reports errors"
fi
grep -E '^[EWI]:' "$out/lintian.log" || true

# The package's contents, unpacked.
root="$out/root"
dpkg-deb -x "$deb" "$root"
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
{ [ -z "$outside" ] && [ -z "$(find "$root/usr" -mindepth 1 -maxdepth 1 ! -name games ! -name libexec ! -name share)" ]; } ||
    fail "files outside /usr/games, /usr/libexec and /usr/share: $outside"
[ -x "$root/usr/games/scalewick" ] || fail "no /usr/games/scalewick"
[ -x "$root/usr/libexec/scalewick/scalewick" ] || fail "no /usr/libexec/scalewick/scalewick"
[ -f "$root/usr/libexec/scalewick/libscalewick-sound.so" ] || fail "no sound module"
sounds=$(find "$root/usr/share/scalewick/sounds" -name '*.wav' | wc -l)
[ "$sounds" -eq 22 ] || fail "$sounds sounds, not 22"
[ -f "$root/usr/share/man/man6/scalewick.6.gz" ] || fail "no manual page"
[ -f "$root/usr/share/doc/scalewick/copyright" ] || fail "no copyright file"
[ -f "$root/usr/share/icons/hicolor/48x48/apps/scalewick.png" ] || fail "no icon"

metainfos=("$root"/usr/share/metainfo/*.metainfo.xml)
[ "${#metainfos[@]}" -eq 1 ] || fail "not one metainfo: ${metainfos[*]}"
metainfo=${metainfos[0]}
id=$(basename "$metainfo" .metainfo.xml)
desktop="$root/usr/share/applications/$id.desktop"
[ -f "$desktop" ] || fail "no menu entry named after the AppStream id $id"
{ out_v=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out_v" ]; } || fail "desktop-file-validate: $out_v"
out_v=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out_v"
echo "$out_v" | grep -qE '^[EWIP]:' && fail "appstreamcli has remarks: $out_v"
grep -qx 'Exec=/usr/games/scalewick' "$desktop" || fail "the menu entry does not start /usr/games/scalewick"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

# The same version from the program, started directly and by the launcher
# (which finds the program beside it in the unpacked tree).
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
v=$(env -i PATH=/usr/bin:/bin HOME="$home" "$root/usr/libexec/scalewick/scalewick" --version | head -n1)
[ "$v" = "scalewick $version" ] || fail "the program says '$v', the package $version"
v=$(env -i PATH=/usr/bin:/bin HOME="$home" "$root/usr/games/scalewick" --version | head -n1)
[ "$v" = "scalewick $version" ] || fail "the launcher's program says '$v', the package $version"

# What it needs on a machine without the build packages (D-Bus for the
# pet's notifications).
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libpulse0 fonts-dejavu-core \
    fonts-dejavu-extra fonts-urw-base35; do
    case ", $depends," in *", $need"[\ ,]*) ;; *) fail "Depends lacks $need: $depends" ;; esac
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "Debian package $(basename "$deb"): built, lintian clean of errors, every check passed"
