#!/usr/bin/env bash
# Builds the program with CMake's default generator, Unix Makefiles, in parallel. Ninja
# forgives a missing dependency between targets in different directories where make
# does not, so this keeps such a fault from passing unnoticed behind the Ninja builds.
# Usage: tools/makefiles-build.sh [build-dir]   (default build-make)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-make}

cmake -S "$root" -B "$build" -G "Unix Makefiles"
cmake --build "$build" --target velbor -j 2
