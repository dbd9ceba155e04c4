#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the desktop entry, the
# AppStream metadata and the icons land where desktops look for them, and validate.
set -euo pipefail
# shellcheck source=tests/require_tools.sh
source "$(dirname "$0")/require_tools.sh"
require_tools identify desktop-file-validate appstreamcli
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
for file in bin/velbor \
    share/applications/org.example.velbor.desktop \
    share/metainfo/org.example.velbor.metainfo.xml \
    share/icons/hicolor/32x32/apps/org.example.velbor.png \
    share/icons/hicolor/128x128/apps/org.example.velbor.png; do
    test -e "$prefix/$file" || { echo "missing: $file"; exit 1; }
done
test -x "$prefix/bin/velbor"
identify -format '%wx%h\n' "$prefix/share/icons/hicolor/32x32/apps/org.example.velbor.png" | grep -qx 32x32
identify -format '%wx%h\n' "$prefix/share/icons/hicolor/128x128/apps/org.example.velbor.png" | grep -qx 128x128
desktop-file-validate "$prefix/share/applications/org.example.velbor.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.velbor.metainfo.xml"
echo "install tree validates"
