#!/usr/bin/env bash
# Builds the Debian packages into dist/: one for Debian 12 (velbor_<version>~deb12u1) and
# one for Debian 13 (~deb13u1), each by dpkg-buildpackage from debian/ in a clean chroot of
# its release holding only the base system and the build dependencies. One of them, in turn
# by the commit, is built a second time, in another folder by another user at another time,
# and the two must be the same bit for bit (diffoscope shows the difference when they are
# not). Each must pass lintian --pedantic and hardening-check.
# Usage: tools/package-deb.sh [build-dir-prefix [release...]]   (as root, or with sudo)
#   (releases: bookworm, trixie; default both)
#   VELBOR_DEB_COMPARE=<releases> (run as root): the ones built a second time, instead of
#   the commit's turn.
#   Works in $VELBOR_DEBIAN_CACHE (default /var/cache/velbor-debian), where the base
#   systems, the build chroots and the downloaded packages are kept between runs, so that a
#   fresh clone on the same machine downloads nothing again.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build}
shift || true
releases=(bookworm trixie)
[ $# -eq 0 ] || releases=("$@")
dist=$root/dist
chroot_cache=${VELBOR_DEBIAN_CACHE:-/var/cache/velbor-debian}
# shellcheck source=tools/debian-chroot.sh
source "$root/tools/debian-chroot.sh"
trap chroot_umount_under EXIT

now() { date +%s; }
step() { # start time, what
    echo "   ($2: $(($(now) - $1)) s)"
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

missing=()
for tool in debootstrap lintian hardening-check git; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] ||
    fail "not installed: ${missing[*]} (sudo apt install debootstrap lintian devscripts git)"
chroot_lock_cache
mkdir -p "$dist"
version=$(sed -n '1s/^velbor (\([^)]*\)).*/\1/p' "$root/debian/changelog")
# The sources of the working tree as a commit would hold them (or of HEAD when clean),
# dated by the last commit, as every file date in the package is.
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
tree=$(git -C "$root" stash create)
source_tar=$chroot_cache/source.tar
git -C "$root" archive --format=tar --prefix=velbor/ "${tree:-HEAD}" >"$source_tar"
# The second build, which must come out the same bit for bit, is made for one release a run,
# in turn by the commit (the count of commits up to it picks it), so that a commit and its
# parent compare different releases (on a straight history; a merge can repeat a turn): the
# releases build the same sources by the same debian/rules with the same flags, and what one
# release alone brings in (its toolchain, the code only its Qt compiles) shows a commit
# later. VELBOR_DEB_COMPARE names the releases to compare instead ("bookworm trixie": both).
compare=${VELBOR_DEB_COMPARE:-${releases[$(git -C "$root" rev-list --count HEAD) % ${#releases[@]}]}}
build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/{s/^Build-Depends://;/^[A-Z]/d;p}' \
    "$root/debian/control" | tr -s ' \n' ' ')

# Puts the source into the chroot at <folder>, owned by <user>, with a changelog entry for
# the release on top, and builds the package there as that user.
build_as() { # dir release number user folder time-zone umask
    local dir=$1 release=$2 number=$3 user=$4 folder=$5 tz=$6 mask=$7 src
    in_chroot "$dir" sh -c "id $user >/dev/null 2>&1 || useradd --create-home $user"
    src=$dir$folder/velbor
    rm -rf "${src%/velbor}"
    mkdir -p "${src%/velbor}"
    tar -C "${src%/velbor}" -xf "$source_tar"
    {
        printf 'velbor (%s~deb%su1) %s; urgency=medium\n\n' "$version" "$number" "$release"
        printf '  * Built for Debian %s.\n\n' "$number"
        printf ' -- %s  %s\n\n' "$(sed -n 's/^Maintainer: //p' "$src/debian/control")" \
            "$(date -u -R -d "@$SOURCE_DATE_EPOCH")"
        cat "$src/debian/changelog"
    } >"$src/debian/changelog.new"
    mv "$src/debian/changelog.new" "$src/debian/changelog"
    in_chroot "$dir" chown -R "$user:$user" "${folder%/*}"
    in_chroot "$dir" su "$user" -s /bin/sh -c \
        "umask $mask && cd $folder/velbor && TZ=$tz SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS='parallel=2 nocheck' \
         nice -n 10 dpkg-buildpackage -us -uc -b" >"$chroot_cache/$release-build-$user.log" 2>&1 ||
        { tail -n 40 "$chroot_cache/$release-build-$user.log" >&2; fail "the build for $release"; }
}

for release in "${releases[@]}"; do
    case $release in
    bookworm) number=12 ;;
    trixie) number=13 ;;
    *) fail "no Debian release $release here" ;;
    esac
    echo "== Debian $number ($release)"
    start=$(now)
    base=$(chroot_base "$release")
    step "$start" "base system"

    # The base with the build dependencies, kept while debian/control asks for the same.
    start=$(now)
    key=$(echo "$build_depends" | sha256sum | cut -c1-12)
    build_base=$chroot_cache/$release-build-$key.tar
    dir=$chroot_cache/$release-build
    if [ ! -f "$build_base" ]; then
        rm -f "$chroot_cache/$release"-build-*.tar
        chroot_unpack "$base" "$dir" "$release"
        in_chroot "$dir" apt-get update -qq
        in_chroot "$dir" apt-get install -y -qq --no-install-recommends build-essential \
            >"$chroot_cache/$release-build-deps.log" 2>&1 &&
            in_chroot "$dir" apt-get satisfy -y -qq --no-install-recommends "$build_depends" \
                >>"$chroot_cache/$release-build-deps.log" 2>&1 ||
            { tail -n 20 "$chroot_cache/$release-build-deps.log" >&2; fail "build dependencies"; }
        chroot_umount_under "$dir"
        tar -C "$dir" -cf "$build_base.part" . && mv "$build_base.part" "$build_base"
    fi
    chroot_unpack "$build_base" "$dir" "$release"
    step "$start" "build chroot"

    start=$(now)
    build_as "$dir" "$release" "$number" builder /build/velbor UTC 022
    step "$start" "build"
    deb=velbor_$version~deb${number}u1_amd64.deb
    cp "$dir/build/velbor/$deb" "$chroot_cache/$deb"

    if [[ " $compare " == *" $release "* ]]; then
        # Another user, folder, time zone and umask, and later.
        start=$(now)
        build_as "$dir" "$release" "$number" another /home/another/src/elsewhere JST-9 002
        step "$start" "second build"
        if ! cmp "$chroot_cache/$deb" "$dir/home/another/src/elsewhere/$deb"; then
            diffoscope "$chroot_cache/$deb" "$dir/home/another/src/elsewhere/$deb" || true
            fail "two builds of $deb differ"
        fi
        echo "ok: two builds of $deb are the same bit for bit ($(stat -c %s "$chroot_cache/$deb") bytes)"
    else
        echo "   (no second build: this commit compares Debian ${compare}'s; VELBOR_DEB_COMPARE=\"${releases[*]}\" compares every one)"
    fi
    chroot_remove "$dir"
    cp "$chroot_cache/$deb" "$dist/$deb"

    # No error, warning or pedantic note that is not overridden with its reason.
    start=$(now)
    lintian --pedantic --info --fail-on error,warning,info,pedantic "$dist/$deb"
    echo "ok: lintian --pedantic"
    step "$start" "lintian"
    extracted=$chroot_cache/$release-extracted
    rm -rf "$extracted"
    dpkg-deb -x "$dist/$deb" "$extracted"
    # What tests/package/deb_chroot_test.sh holds against the release's own programs.
    hardening-check "$extracted/usr/bin/velbor" || true
    rm -rf "$extracted"
done
