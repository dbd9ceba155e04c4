#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the desktop entry, the
# AppStream metadata, the icons and the manual page land where desktops look for them,
# and validate, and that the installed program keeps no build-tree library search path.
set -euo pipefail
# shellcheck source=tests/require_tools.sh
source "$(dirname "$0")/require_tools.sh"
require_tools identify readelf desktop-file-validate appstreamcli
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for file in bin/velbor \
    share/applications/org.example.velbor.desktop \
    share/metainfo/org.example.velbor.metainfo.xml \
    share/man/man1/velbor.1; do
    test -e "$prefix/$file" || { echo "missing: $file"; exit 1; }
done
test -x "$prefix/bin/velbor"
if readelf -d "$prefix/bin/velbor" | grep -E 'R(UN)?PATH'; then
    echo "the installed program keeps a library search path"
    exit 1
fi
for size in 16 22 24 32 48 64 128 256; do
    icon=share/icons/hicolor/${size}x${size}/apps/org.example.velbor.png
    test -e "$prefix/$icon" || { echo "missing: $icon"; exit 1; }
    identify -format '%wx%h\n' "$prefix/$icon" | grep -qx "${size}x${size}" ||
        { echo "$icon is not ${size}x${size}"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/org.example.velbor.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.velbor.metainfo.xml"
echo "install tree validates"
