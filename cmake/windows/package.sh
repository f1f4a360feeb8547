#!/bin/sh
# The zip and the MSI of the Windows program, in BUILD/dist: the installed folder, stripped of its
# symbols, as Vortalis-windows-x64.zip (unpacked anywhere and started from there), and as
# Vortalis-x64.msi (into Program Files, with a Start-menu shortcut and an uninstall entry).
#
#   package.sh BUILD VERSION TOOLS ICON
set -eu
build=$1 version=$2 tools=$3 icon=$4
dist=$build/dist
rm -rf "$dist"
cmake --install "$build" --prefix "$dist/Vortalis" --component program >/dev/null
x86_64-w64-mingw32-strip --strip-unneeded "$dist"/Vortalis/*.exe "$dist"/Vortalis/*.dll \
    "$dist"/Vortalis/*/*.dll
(cd "$dist" && zip -qr9 -X Vortalis-windows-x64.zip Vortalis)
# Every file of the folder as a component of its own, for Windows Installer to keep track of.
(cd "$dist" && find Vortalis -type f | LC_ALL=C sort |
    wixl-heat --prefix Vortalis/ --component-group ProgramFiles --var var.SourceDir \
        --directory-ref INSTALLDIR --win64 >"$build/vortalis-files.wxs")
# wixl takes the files' paths relative to where it runs.
cp "$icon" "$dist/vortalis.ico"
(cd "$dist" && wixl --arch x64 -D Win64=yes -D SourceDir=Vortalis -D Version="$version" \
    -D Icon=vortalis.ico -o Vortalis-x64.msi "$tools/vortalis.wxs" "$build/vortalis-files.wxs")
rm "$dist/vortalis.ico"
ls -l "$dist"
