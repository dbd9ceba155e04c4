#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Does nothing when they are all present already.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config qt6-base-dev
    # fonts with Cyrillic for the window's texts
    fonts-liberation fonts-dejavu-core
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
    # the start-up time harness watches the X server for the first mapped window
    libx11-dev
    # tests under a real X server
    xvfb xauth x11-utils xdotool xclip openbox wmctrl imagemagick
    # fuzzing (tools/fuzz.sh)
    clang libclang-rt-14-dev
    # install-tree checks
    desktop-file-utils appstream
    # the Windows cross builds (tools/windows.sh): MinGW-w64 with the posix thread model,
    # GoogleTest's sources to build for them, and wine64 for the 64-bit tests (not wine32:
    # this machine cannot execute 32-bit x86 code).
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 googletest wine64
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
