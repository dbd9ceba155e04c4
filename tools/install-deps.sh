#!/usr/bin/env bash
# Installs the Debian 12 or 13 packages that building and running velbor need, and with --all
# (the default) those its tests, benchmarks, cross builds and packages need too.
# Does nothing when they are all present already. --names prints the names of all of them
# for this system's release instead, installing nothing (apt's lists must be current).
# Usage: tools/install-deps.sh [--run | --all | --names]
set -euo pipefail

names=0
case ${1:---all} in
--run) everything=0 ;;
--all) everything=1 ;;
--names) everything=1 names=1 ;;
*)
    echo "usage: $0 [--run | --all | --names]" >&2
    exit 2
    ;;
esac

packages=(
    # build
    build-essential cmake ninja-build pkg-config qt6-base-dev
    # the X protocol: to notice the window destroyed by another client, and to read the
    # clipboard as other clients give it
    libxcb1-dev
    # Qt's own texts (menus, the calendar) in the user's language
    qt6-translations-l10n
    # fonts with Cyrillic for the window's texts
    fonts-liberation fonts-dejavu-core
)
if [ "$everything" -eq 1 ]; then
    packages+=(
        # tests and benchmarks; the benchmarks count instructions and system calls
        libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev valgrind strace
        # the start-up time harness watches the X server for the first mapped window and
        # for the first frame drawn into it
        libx11-dev libxdamage-dev
        # tests under a real X server
        xvfb xauth x11-utils xdotool xclip openbox wmctrl imagemagick
        # keyboard layouts on the test's X server (setxkbmap)
        x11-xkb-utils
        # a session without a bus, where dbus-x11 would autolaunch one; the accessibility bus
        dbus-x11 dbus-bin libglib2.0-bin at-spi2-core
        # a screen reader listening to the program (tests/orca_test.sh), speaking through
        # speech-dispatcher's dummy module into libao's null driver
        orca speech-dispatcher libao4
        # the end-to-end test under Wine compares 2000! with Python's
        python3
        # fuzzing (tools/fuzz.sh); the sanitizer runtime of clang's own version follows below
        clang
        # install-tree checks
        desktop-file-utils appstream
        # the C library's locales, for the short date tests
        locales
        # the Windows cross builds (tools/windows.sh): MinGW-w64 with the posix thread
        # model, GoogleTest's sources to build for them, and wine64 for the 64-bit tests
        # (not wine32: this machine cannot execute 32-bit x86 code).
        g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
        binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 googletest wine64
        # Wine's own fonts: the Windows build's message font, Tahoma, is then Wine's, as for
        # Wine's users; else Wine takes Liberation Sans, whose version 2 (Debian 13) crashes
        # Wine 10's text shaping in the multi-line fields
        fonts-wine
        # the packages (tools/package.sh): the Windows setup programs, the portable zips,
        # the Debian packages built in chroots of each release, and their checks; git takes
        # their sources and their date from the last commit
        nsis zip debootstrap debhelper devscripts lintian diffoscope-minimal git
    )
fi

# Locales the C library must have for the short date tests (ru_RU.UTF-8 is also the one
# the end-to-end run starts the program in; th_TH and fa_IR write their short date with an
# era year and Persian digits, which Qt's formats cannot): "name charset" as in
# /etc/locale.gen.
locales=(
    "de_DE.UTF-8 UTF-8" "en_US.UTF-8 UTF-8" "en_GB.UTF-8 UTF-8" "ru_RU.UTF-8 UTF-8"
    "ja_JP.UTF-8 UTF-8" "th_TH.UTF-8 UTF-8" "fa_IR UTF-8" "ja_JP.EUC-JP EUC-JP"
    "de_DE ISO-8859-1"
)

# Each release has its own clang (14 in Debian 12, 19 in Debian 13), and the sanitizer
# runtime goes by clang's version: the installed one's, or the one apt would install.
clang_runtime() {
    local major
    if command -v clang >/dev/null; then
        major=$(clang -dumpversion | cut -d. -f1)
    else
        major=$(apt-cache depends clang | sed -n 's/^ *Depends: clang-\([0-9]*\)$/\1/p' | head -n 1)
    fi
    [ -n "$major" ] || { echo "$0: no clang version to match" >&2; return 1; }
    echo "libclang-rt-$major-dev"
}
if [ "$names" -eq 1 ]; then
    printf '%s\n' "${packages[@]}" "$(clang_runtime)"
    exit 0
fi

# sudo keeps only some of the environment: the front end is passed on the command line.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo DEBIAN_FRONTEND=noninteractive)
fi

updated=0
install_missing() { # package...
    local package missing=()
    for package; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    if [ "$updated" -eq 0 ]; then
        "${as_root[@]}" apt-get update -qq
        updated=1
    fi
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
install_missing "${packages[@]}"

[ "$everything" -eq 1 ] || exit 0

# clang is there now.
install_missing "$(clang_runtime)"

# locale-gen rebuilds every locale listed in /etc/locale.gen, so each one is listed there
# (uncommented, or added) rather than built alone with localedef.
missing_locales=()
for entry in "${locales[@]}"; do
    if ! grep -qxF "$entry" /etc/locale.gen ||
        ! perl -MPOSIX -e 'exit(setlocale(LC_ALL, $ARGV[0]) ? 0 : 1)' "${entry%% *}" 2>/dev/null; then
        missing_locales+=("$entry")
    fi
done
if [ ${#missing_locales[@]} -gt 0 ]; then
    for entry in "${missing_locales[@]}"; do
        "${as_root[@]}" sed -i "s/^# *${entry}\$/${entry}/" /etc/locale.gen
        grep -qxF "$entry" /etc/locale.gen || echo "$entry" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${as_root[@]}" locale-gen
fi
