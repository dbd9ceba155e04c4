#!/usr/bin/env bash
# Builds what a user installs into dist/: the Debian 12 package (amd64), and for Windows
# (x86_64 and i686) the setup program and the portable zip; then dist/SHA256SUMS.
# Usage: tools/package.sh [build-dir-prefix]
#   (default build: the native program from build, the Windows ones from
#   build-windows-x86_64 and build-windows-i686, the directories the test command and
#   tools/windows.sh use; a missing one is configured without tests. In each only the
#   program is built.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/build}
native=$prefix
dist=$root/dist
resources=$root/resources

generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cached() { # build dir, variable
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}
# Configures a build dir that is not one yet, and builds its program.
build_program() { # dir, cmake options...
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$dir" "${generator[@]}" -DVELBOR_BUILD_TESTS=OFF \
            -DVELBOR_BUILD_BENCH=OFF "$@"
    fi
    case $(cached "$dir" CMAKE_BUILD_TYPE) in
    Release | MinSizeRel | RelWithDebInfo) ;;
    *) echo "FAIL: $dir is a $(cached "$dir" CMAKE_BUILD_TYPE) build, not a release" >&2; exit 1 ;;
    esac
    cmake --build "$dir" --target velbor -j 2
}

echo "== native program ($native)"
build_program "$native"
version=$(cached "$native" CMAKE_PROJECT_VERSION)
[ -n "$version" ] || { echo "FAIL: no project version in $native" >&2; exit 1; }
mkdir -p "$dist"
rm -f "$dist"/velbor[_-]* "$dist/SHA256SUMS"

echo "== Debian package"
work=$native/package
stage=$work/velbor
rm -rf "$work"
mkdir -p "$stage/DEBIAN"
DESTDIR=$stage cmake --install "$native" --prefix /usr --strip >/dev/null
# The compilers' version strings are of no use to the installed program.
strip --remove-section=.comment "$stage/usr/bin/velbor"
doc=$stage/usr/share/doc/velbor
install -d "$doc"
install -m 644 "$resources/debian/copyright" "$doc/copyright"
# The Debian version is the project's, and a revision of the packaging after a dash: the
# one at the top of the package's changelog.
deb_version=$(sed -n '1s/^velbor (\([^)]*\)).*/\1/p' "$resources/debian/changelog")
if [ "${deb_version%-*}" != "$version" ]; then
    echo "FAIL: resources/debian/changelog starts at $deb_version, not at $version-<n>" >&2
    exit 1
fi
gzip -9n -c "$resources/debian/changelog" >"$doc/changelog.Debian.gz"
gzip -9n "$stage/usr/share/man/man1/velbor.1"
if [ -f "$resources/debian/lintian-overrides" ]; then
    install -D -m 644 "$resources/debian/lintian-overrides" \
        "$stage/usr/share/lintian/overrides/velbor"
fi
find "$stage" -type d -exec chmod 755 {} +
find "$stage/usr" -type f -exec chmod 644 {} +
chmod 755 "$stage/usr/bin/velbor"
# dpkg-shlibdeps reads the package's name from a debian/control beside it.
mkdir -p "$work/debian"
printf 'Source: velbor\n\nPackage: velbor\nArchitecture: amd64\n' >"$work/debian/control"
shlibs=$(cd "$work" && dpkg-shlibdeps -O "$stage/usr/bin/velbor" | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "FAIL: dpkg-shlibdeps found no dependency" >&2; exit 1; }
installed_size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$deb_version/" -e "s/@INSTALLED_SIZE@/$installed_size/" \
    -e "s/@SHLIBS_DEPENDS@/$shlibs/" "$resources/debian/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
deb=$dist/velbor_${deb_version}_amd64.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
# No error, and no warning that is not overridden with its reason.
lintian --fail-on error,warning --info "$deb"

# The Windows setups and zips (tools/package-windows.sh), built from the same tables.
VELBOR_HOST_MAKE_TABLES=$native/tools/make_tables/make_tables \
    bash "$root/tools/package-windows.sh" "$prefix" "$dist" "$version"

(cd "$dist" && sha256sum velbor[_-]* >SHA256SUMS)
echo "== dist"
(cd "$dist" && ls -l velbor[_-]* SHA256SUMS)
