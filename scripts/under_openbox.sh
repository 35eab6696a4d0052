#!/bin/sh
# Runs a command on an X server of its own of the given screen size (Xvfb, on a display number
# the server picks itself, so that runs side by side never take the same one) under the openbox
# window manager, as a desktop shows the program's windows. The command waits for the window
# manager itself. FONTCONFIG_FILE, when given, is the command's own: openbox draws its title
# bars with the machine's fonts. VP_XFT_DPI, when given, is the X resource Xft.dpi the desktop
# sets for its scale (120: 1.25), in place before the command connects.
# Usage: under_openbox.sh WIDTHxHEIGHT command [argument...]
set -eu
size=$1
shift
dir=$(mktemp -d)
xvfb=
wm=
finish() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$dir"
}
trap finish EXIT
# (The file is there before the server starts writing to it.) The server does not reset as its
# last client leaves: xrdb, its first, would take the resources it set with it.
: >"$dir/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
# The server writes its number once it takes connections.
until [ "$(wc -l <"$dir/display")" -ge 1 ]; do
    if ! kill -0 "$xvfb" 2>/dev/null; then
        cat "$dir/xvfb.log" >&2
        echo "under_openbox.sh: the X server did not start" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(cat "$dir/display")"
export DISPLAY
if [ -n "${VP_XFT_DPI:-}" ]; then
    echo "Xft.dpi: $VP_XFT_DPI" | xrdb -merge -nocpp
fi
env -u FONTCONFIG_FILE HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm=$!
status=0
"$@" || status=$?
exit "$status"
