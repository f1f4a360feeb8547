#!/bin/sh
# Runs a program as a native Wayland client of a compositor started here on a headless screen of
# 1920 x 1200: sway, weston or mutter. Ends with the program's status, or with 77 (the test is
# skipped) and the reason when the compositor is not installed or does not start.
#   in_compositor.sh sway|weston|mutter PROGRAM [ARGUMENTS...]
# The program finds the compositor through WAYLAND_DISPLAY; under sway, SWAYSOCK names its IPC
# socket (swaymsg), and VORTALIS_TEST_COMPOSITOR names the compositor for the program.
compositor=$1
shift

skip() {
    echo "SKIP: $*"
    exit 77
}

command -v "$compositor" >/dev/null 2>&1 || skip "$compositor is not installed"
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
    ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "Qt's Wayland platform (qt6-wayland) is not installed"

# The compositor's own runtime folder, and the program's. sway refuses to run as root: there it
# runs as nobody, in a folder of nobody's, and the program reaches its socket by the full path.
base=$(mktemp -d "${TMPDIR:-/tmp}/vortalis-wayland-XXXXXX") || skip "no temporary folder"
trap 'rm -rf "$base"' EXIT
mkdir -m 700 "$base/compositor" "$base/program"
as=""
if [ "$compositor" = sway ] && [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$base"
    chown nobody "$base/compositor" || skip "no user nobody to run sway as"
    as="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
fi

socket=wayland-vortalis
case $compositor in
sway)
    printf 'output HEADLESS-1 resolution 1920x1200\nxwayland disable\n' >"$base/sway.conf"
    chmod 644 "$base/sway.conf"
    env -i PATH="$PATH" HOME="$base/compositor" XDG_RUNTIME_DIR="$base/compositor" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        $as sway -c "$base/sway.conf" >"$base/log" 2>&1 &
    ;;
weston)
    env -i PATH="$PATH" HOME="$base/compositor" XDG_RUNTIME_DIR="$base/compositor" \
        weston --backend=headless-backend.so --width=1920 --height=1200 --idle-time=0 \
        --socket=$socket >"$base/log" 2>&1 &
    ;;
mutter)
    command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session is not installed"
    # mutter wants a session bus of its own; it ends with mutter.
    env -i PATH="$PATH" HOME="$base/compositor" XDG_RUNTIME_DIR="$base/compositor" \
        dbus-run-session -- sh -c 'echo $$ >"$0/mutter.pid"; exec mutter --headless --wayland \
        --no-x11 --virtual-monitor 1920x1200 --wayland-display=wayland-vortalis' "$base" \
        >"$base/log" 2>&1 &
    ;;
*)
    skip "no compositor called $compositor"
    ;;
esac
server=$!

# The compositor is ready once its socket is there (sway names its own).
i=0
display=""
while [ $i -lt 200 ] && [ -z "$display" ]; do
    for s in "$base/compositor/$socket" "$base/compositor"/wayland-[0-9]*; do
        [ -S "$s" ] && display=$s && break
    done
    kill -0 $server 2>/dev/null || break
    [ -n "$display" ] || sleep 0.05
    i=$((i + 1))
done
if [ -z "$display" ]; then
    [ -s "$base/mutter.pid" ] && kill "$(cat "$base/mutter.pid")" 2>/dev/null
    kill $server 2>/dev/null
    wait $server 2>/dev/null
    cat "$base/log"
    skip "$compositor did not start on a headless screen"
fi
if [ "$compositor" = sway ]; then
    for s in "$base/compositor"/sway-ipc.*.sock; do SWAYSOCK=$s; done
    export SWAYSOCK
fi

# No session bus: nothing of the desktop's answers the program, and none is started for it.
env -u DISPLAY XDG_RUNTIME_DIR="$base/program" WAYLAND_DISPLAY="$display" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$base/no-bus" \
    QT_QPA_PLATFORM=wayland VORTALIS_TEST_COMPOSITOR="$compositor" "$@"
status=$?
[ -s "$base/mutter.pid" ] && kill "$(cat "$base/mutter.pid")" 2>/dev/null
kill $server 2>/dev/null
wait $server 2>/dev/null
exit $status
