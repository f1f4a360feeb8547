#!/bin/bash
# Checks what `cmake --install` and `cpack -G DEB` make of a build folder.
#   check_package.sh install <cmake> <build folder> <version>
#   check_package.sh deb     <cpack> <build folder> <version>
#   check_package.sh lintian <cpack> <build folder> <version>   (exits 77 without lintian)
# Both work in a temporary folder and leave the build folder as it was, apart from the
# preinstall step cpack runs there.
set -eu -o pipefail

mode=$1 tool=$2 build=$3 version=$4
app_id=org.vortalis.Vortalis

# Exactly these files, relative to the prefix /usr: nothing else may be installed or packaged
# (no static libraries, headers, tests or GoogleTest).
expected_files() {
    cat <<EOF | sort
bin/vortalis
share/applications/$app_id.desktop
share/doc/vortalis/changelog.gz
share/doc/vortalis/copyright
share/icons/hicolor/128x128/apps/$app_id.png
share/icons/hicolor/256x256/apps/$app_id.png
share/icons/hicolor/48x48/apps/$app_id.png
share/icons/hicolor/scalable/apps/$app_id.svg
share/man/man1/vortalis.1.gz
share/metainfo/$app_id.metainfo.xml
EOF
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

compare_file_list() { # <what> <actual list file>
    if ! diff -u <(expected_files) "$2" >"$work/list.diff"; then
        fail "$1 holds other files than expected (- missing, + unexpected):"
        cat "$work/list.diff" >&2
    fi
}

# The value of a key in the [Desktop Entry] group.
desktop_value() { # <file> <key>
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1" | head -n 1
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
    local bytes
    read -r -a bytes < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))x$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))"
}

# The installed pieces must find each other: the menu entry starts the installed program and
# names an installed icon, the AppStream data names the menu entry and the program.
check_tree() { # <prefix folder>
    local root=$1
    local desktop=$root/share/applications/$app_id.desktop
    local metainfo=$root/share/metainfo/$app_id.metainfo.xml

    [ -x "$root/bin/vortalis" ] || fail "bin/vortalis is not executable"

    local exec icon
    exec=$(desktop_value "$desktop" Exec)
    icon=$(desktop_value "$desktop" Icon)
    [ "$exec" = vortalis ] || fail "Exec is '$exec', not the bare program name vortalis"
    [ -x "$root/bin/$exec" ] || fail "Exec=$exec is not an installed program"
    [ "$icon" = "$app_id" ] || fail "Icon is '$icon', not $app_id"

    local size png
    for size in 48 128 256; do
        png=$root/share/icons/hicolor/${size}x$size/apps/$icon.png
        [ -f "$png" ] || continue # reported by the file list
        [ "$(png_size "$png")" = "${size}x$size" ] ||
            fail "the ${size}x$size icon is $(png_size "$png")"
    done
    grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$icon.svg" ||
        fail "the scalable icon is not an SVG picture"

    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    grep -q "<binary>$exec</binary>" "$metainfo" || fail "the metainfo does not provide $exec"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo has no release $version"

    # The AppStream view of the whole tree: the metainfo together with the menu entry it launches.
    appstreamcli validate-tree --no-net "${root%/usr}" >"$work/tree.log" 2>&1 ||
        { cat "$work/tree.log" >&2; fail "appstreamcli validate-tree rejects the installed files"; }
}

check_install() {
    DESTDIR=$work/root "$tool" --install "$build" --prefix /usr >"$work/install.log" ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; return; }
    (cd "$work/root/usr" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/files"
    [ -z "$(find "$work/root" -mindepth 1 -maxdepth 1 ! -name usr)" ] ||
        fail "files were installed outside the prefix: $(find "$work/root" -mindepth 1 -maxdepth 1 ! -name usr)"
    compare_file_list "the install tree" "$work/files"
    check_tree "$work/root/usr"
}

check_deb() {
    "$tool" -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; return; }

    local arch deb
    arch=$(dpkg --print-architecture)
    deb=$work/out/vortalis_${version}_$arch.deb
    [ -f "$deb" ] || {
        fail "no $(basename "$deb"); cpack made: $(cd "$work/out" && echo *.deb)"
        return
    }

    dpkg-deb -c "$deb" >"$work/contents"
    grep -v '/$' "$work/contents" | awk '{print $NF}' | sed 's|^\./usr/||' | sort >"$work/files"
    compare_file_list "the package" "$work/files"
    grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/vortalis$' "$work/contents" ||
        fail "usr/bin/vortalis is not an executable owned by root: $(grep usr/bin/vortalis "$work/contents")"

    local field expected value
    while read -r field expected; do
        value=$(dpkg-deb -f "$deb" "$field")
        [[ ",$value," =~ $expected ]] || fail "$field is '$value', expected to match $expected"
    done <<EOF
Package      ^,vortalis,$
Version      ^,$version,$
Architecture ^,$arch,$
Section      ^,education,$
Maintainer   ^,.+<.+@.+>,$
Depends      [ ,]libqt6widgets6( \([^)]*\))?,
Recommends   [ ,]fonts-wine,
Recommends   [ ,]xdg-desktop-portal,
EOF

    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr"
    if readelf -S "$work/root/usr/bin/vortalis" | grep -q '\.debug_info'; then
        fail "usr/bin/vortalis in the package carries debugging information"
    fi
}

# The package as Debian's own checker sees it: no error and no warning (notes may stay).
check_lintian() {
    command -v lintian >/dev/null || { echo "lintian is not installed" >&2; exit 77; }
    "$tool" -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; return; }
    local deb
    deb=$work/out/vortalis_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || { fail "no $(basename "$deb")"; return; }
    # Lintian's own note that it runs as root is not about the package.
    if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then
        fail "lintian finds errors or warnings:"
        grep -v 'running with root privileges' "$work/lintian.log" >&2
    fi
}

work=$(mktemp -d "${TMPDIR:-/tmp}/vortalis-packaging.XXXXXX")
trap 'rm -rf "$work"' EXIT

case $mode in
install) check_install ;;
deb) check_deb ;;
lintian) check_lintian ;;
*)
    echo "usage: $0 install|deb|lintian <cmake|cpack> <build folder> <version>" >&2
    exit 2
    ;;
esac

if [ "$failures" -gt 0 ]; then
    echo "packaging checks failed" >&2
    exit 1
fi
echo "all checks passed"
