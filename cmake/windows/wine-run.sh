#!/bin/bash
# Runs a program of the Windows build under Wine, with the cross-built Qt and libraries and the
# mingw runtime on its DLL search path. The build's own wine-run.sh (Wine.cmake) calls it with
# the build's folders; ctest puts that one in front of every test.
#
#   wine-run.sh --prefix WINEPREFIX --dlls DIR... -- PROGRAM [ARGUMENT...]
set -euo pipefail

dlls=()
while [ $# -gt 0 ]; do
    case $1 in
    --prefix) WINEPREFIX=$2; shift 2 ;;
    --dlls) shift; while [ $# -gt 0 ] && [ "$1" != -- ]; do dlls+=("$1"); shift; done ;;
    --) shift; break ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "usage: wine-run.sh --prefix WINEPREFIX --dlls DIR... -- PROGRAM" >&2; exit 2; }
export WINEPREFIX=${WINEPREFIX:?no Wine prefix given}
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko to install, no menu entries in the desktop's menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The prefix is made once; tests started at the same time wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -e "$WINEPREFIX/system.reg" ]; then
        wineboot --init >/dev/null 2>&1
        wineserver --wait
        # Windows has Tahoma among its own fonts; Debian's Wine does not list Wine's copy.
        cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
            "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
) 9>"$WINEPREFIX.lock"

winepath=
for dir in "${dlls[@]}"; do
    winepath+="Z:${dir//\//\\};"
done
export WINEPATH=$winepath

# Qt writes its messages, test results included, to the debugger (OutputDebugString) unless a
# console is attached, and a program under ctest has none.
export QT_FORCE_STDERR_LOGGING=1
# The offscreen plug-in on Windows reads fonts from one folder, with no fontconfig: the faces the
# Linux tests' fontconfig lists (DejaVu). Wine's Tahoma is not among them there either: the program
# finds it in Wine's folder itself, as on Linux.
if [ -z "${QT_QPA_FONTDIR:-}" ]; then
    fonts=$WINEPREFIX-fonts
    mkdir -p "$fonts"
    ln -sf /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"
    export QT_QPA_FONTDIR=$fonts
fi
# Wine hands a program no variable whose name begins with QT_, but a WINEQT_X arrives as QT_X:
# ctest's QT_QPA_PLATFORM, QT_SCALE_FACTOR and the ones above would otherwise never reach a test.
for name in $(compgen -e | grep '^QT_' || true); do
    export "WINE$name=${!name}"
done
unset WAYLAND_DISPLAY
exec wine "$@"
