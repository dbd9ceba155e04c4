# shellcheck shell=bash
# Clean Debian systems in chroots, for building the packages and for installing them as a
# user would. Sourced by tools/package-deb.sh and tests/package/deb_chroot_test.sh; needs
# root. Every system starts from a base made by debootstrap (--variant=minbase) from the
# package registry, kept as a tarball in the cache folder; downloaded packages are kept
# there too, one folder a release, so a second run fetches nothing it has.
#   chroot_cache    the cache folder (set before use)
#   chroot_mirror   the registry (default: deb.debian.org)
# A script that makes or removes anything under the cache takes it first (chroot_lock_cache):
# runs from two clones at once would otherwise unpack, mount and remove the same chroots.

chroot_mirror=${chroot_mirror:-http://deb.debian.org/debian}
chroot_mounts=()

# Holds the cache for this run alone until chroot_unlock_cache or the run's end; a second
# run waits for the first.
chroot_lock_cache() {
    mkdir -p "$chroot_cache"
    exec {chroot_lock}>"$chroot_cache/lock"
    if ! flock -n "$chroot_lock"; then
        echo "== waiting for $chroot_cache: another run is using it" >&2
        flock "$chroot_lock"
    fi
}
chroot_unlock_cache() {
    exec {chroot_lock}>&-
}

# The base system of a release as a tarball, made on first use.
chroot_base() { # release -> prints the tarball's path
    local release=$1 tarball=$chroot_cache/$1-minbase.tar dir
    if [ ! -f "$tarball" ]; then
        dir=$chroot_cache/$release-debootstrap
        chroot_remove "$dir"
        mkdir -p "$chroot_cache/debs-$release"
        debootstrap --variant=minbase --cache-dir="$chroot_cache/debs-$release" \
            "$release" "$dir" "$chroot_mirror" >"$chroot_cache/$release-debootstrap.log" 2>&1 ||
            { tail -n 20 "$chroot_cache/$release-debootstrap.log" >&2; return 1; }
        tar -C "$dir" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
        chroot_remove "$dir"
    fi
    echo "$tarball"
}

# A fresh system from a tarball, with /proc, /dev and the release's package cache mounted.
chroot_unpack() { # tarball dir release
    local tarball=$1 dir=$2 release=$3
    chroot_remove "$dir"
    mkdir -p "$dir"
    tar -C "$dir" -xf "$tarball"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    # No service starts inside the chroot while packages are installed.
    printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
    chmod 755 "$dir/usr/sbin/policy-rc.d"
    mkdir -p "$chroot_cache/debs-$release"
    chroot_mount -t proc proc "$dir/proc"
    chroot_mount --bind /dev "$dir/dev"
    chroot_mount --bind /dev/pts "$dir/dev/pts"
    chroot_mount --bind "$chroot_cache/debs-$release" "$dir/var/cache/apt/archives"
}

# From now on the chroot's apt downloads into a folder of its own, not the cache's: for a
# chroot that lives on after the cache's lock is given back.
chroot_own_archives() { # dir
    local point=$1/var/cache/apt/archives i
    umount "$point"
    for i in "${!chroot_mounts[@]}"; do
        [ "${chroot_mounts[i]}" != "$point" ] || unset 'chroot_mounts[i]'
    done
    chroot_mounts=("${chroot_mounts[@]}")
}

chroot_mount() { # mount arguments..., mount point last
    mount "$@"
    chroot_mounts+=("${!#}")
}

# Unmounts, newest first, what chroot_unpack mounted under a folder (all with no argument).
chroot_umount_under() { # [dir]
    local i point kept=()
    for ((i = ${#chroot_mounts[@]} - 1; i >= 0; i--)); do
        point=${chroot_mounts[i]}
        if [ -z "${1:-}" ] || [[ $point == "$1"/* ]]; then
            umount "$point" 2>/dev/null || umount -l "$point"
        else
            kept=("$point" "${kept[@]}")
        fi
    done
    chroot_mounts=("${kept[@]}")
}

# Removes a chroot, unmounting first what is still mounted in it (by an earlier run that was
# killed, too): rm must never reach /dev or the package cache through a mount.
chroot_remove() { # dir
    local point
    chroot_umount_under "$1"
    for point in $(awk -v d="$1/" 'index($2, d) == 1 { print $2 }' /proc/mounts | sort -r); do
        umount "$point" 2>/dev/null || umount -l "$point"
    done
    if ! awk -v d="$1/" 'index($2, d) == 1 { exit 1 }' /proc/mounts; then
        echo "FAIL: cannot unmount what is mounted under $1" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

# Runs a command in the chroot with a clean environment.
in_chroot() { # dir command...
    local dir=$1
    shift
    chroot "$dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
