#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
# fonts-liberation answers the families the pages are laid out for (Arial and its kin);
# fonts-dejavu-core is the windows' own font. The window-fit tests also run under the other sans
# families desktops use as their default: Noto Sans, FreeSans and Nimbus Sans. libxcb1-dev reads
# the frame an X11 window manager reports. Qt's platform headers (qt6-base-private-dev) let the
# tests change their offscreen screen, turn the wheel as the system delivers it and build a
# platform theme whose Return presses the focused button, as GNOME's does. The program asks the
# print server (CUPS) about its queues and hands it the jobs through libcups (libcups2-dev); the
# print tests start a server of their own (cups, with cups-client's commands). A test that
# answers the box of a second run of the program shows it on an X server of its own (xvfb), under
# a window manager where the test is about one (openbox), and finds, looks at and types into its
# windows with xdotool and xprop (x11-utils); a test that changes the display's resolution under
# the program's windows does it with xrandr (x11-xserver-utils).
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-private-dev libxcb1-dev qt6-pdf-dev
          libcups2-dev cups cups-client
          libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
          fonts-liberation fonts-dejavu-core fonts-noto-core fonts-freefont-ttf fonts-urw-base35
          xvfb openbox xdotool x11-utils x11-xserver-utils "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
