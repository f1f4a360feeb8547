#!/bin/sh
# Runs a program on the current X display under metacity, which frames and places windows and
# keeps panels clear of them as a desktop's window manager does.
metacity --sm-disable >/dev/null 2>&1 &
wm=$!
# metacity has taken the display once it names itself on the root window.
i=0
while [ $i -lt 200 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    sleep 0.05
    i=$((i + 1))
done
"$@"
status=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $status
