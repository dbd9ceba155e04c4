#!/usr/bin/env bash
# Builds the Windows artefacts (x86_64 and i686): the setup program and the portable zip of
# each, into a folder. tools/package.sh runs it for dist/; the packages' test runs it again
# in another folder to see the same bytes come out.
# Usage: tools/package-windows.sh <build-dir-prefix> <out dir> [version [arch...]]
#   builds the program in <prefix>-windows-x86_64 and <prefix>-windows-i686, or only for
#   the architectures given (a missing build dir is configured without tests); the cross
#   builds take the table generator of the native build <prefix> where there is one, or
#   $VELBOR_HOST_MAKE_TABLES. With a version given, fails unless the builds are at that
#   version.
# The artefacts depend on nothing but the source: the file dates are the last commit's
# ($SOURCE_DATE_EPOCH, if set, else taken from git), the program's header holds no link
# time, and the zip's entries come in a fixed order with fixed modes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Absolute: the zip is made from inside the build folder.
prefix=$(realpath -m "$1")
out=$(realpath -m "$2")
want_version=${3:-}
arches=(x86_64 i686)
[ $# -le 3 ] || arches=("${@:4}")
resources=$root/resources

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
generator=()
if command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cached() { # build dir, variable
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}
host_tools=()
make_tables=${VELBOR_HOST_MAKE_TABLES:-$prefix/tools/make_tables/make_tables}
if [ -x "$make_tables" ]; then
    host_tools=(-DVELBOR_HOST_MAKE_TABLES="$make_tables")
fi
mkdir -p "$out"

for arch in "${arches[@]}"; do
    dir=$prefix-windows-$arch
    echo "== Windows $arch ($dir)"
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$dir" "${generator[@]}" -DVELBOR_BUILD_TESTS=OFF \
            -DVELBOR_BUILD_BENCH=OFF "${launcher[@]}" "${host_tools[@]}" \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$arch.cmake"
    fi
    case $(cached "$dir" CMAKE_BUILD_TYPE) in
    Release | MinSizeRel | RelWithDebInfo) ;;
    *) echo "FAIL: $dir is a $(cached "$dir" CMAKE_BUILD_TYPE) build, not a release" >&2; exit 1 ;;
    esac
    cmake --build "$dir" --target velbor -j 2
    version=$(cached "$dir" CMAKE_PROJECT_VERSION)
    if [ -n "$want_version" ] && [ "$version" != "$want_version" ]; then
        echo "FAIL: $dir is not at version $want_version: reconfigure it" >&2
        exit 1
    fi

    name=velbor-$version-windows-$arch
    portable=$dir/package/$name
    rm -rf "$dir/package"
    mkdir -p "$portable"
    cp "$dir/src/app/velbor.exe" "$portable/"
    sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/g" -e 's/$/\r/' \
        "$resources/windows/README.txt.in" >"$portable/README.txt"
    chmod 755 "$portable" "$portable/velbor.exe"
    chmod 644 "$portable/README.txt"
    touch -h -d "@$SOURCE_DATE_EPOCH" "$portable" "$portable"/*

    makensis -V2 -WX -DOUTFILE="$out/velbor-$version-setup-$arch.exe" \
        -DPROGRAM="$portable/velbor.exe" "$dir/installer/velbor.nsi"
    zip=$out/$name.zip
    rm -f "$zip"
    # Zip keeps local times: in UTC the dates are the commit's wherever it is built.
    (cd "$dir/package" && TZ=UTC zip -q -X -9 "$zip" "$name/" "$name/README.txt" \
        "$name/velbor.exe")
done
