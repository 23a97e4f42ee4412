#!/usr/bin/env bash
# Starts the window program on the sample list with the accessibility bus on (under Xvfb with
# a window manager), plays the given steps as a user would, then prints what a screen-reader
# client (scripts/screen-reader.py, pyatspi) reads of every table on screen.
#   scripts/screen-reader.sh [STEP...]    STEP: key:KEYS (xdotool key names, e.g.
#                                         key:ctrl+Tab) or type:TEXT; each waits a second after
# Needs xvfb-run, openbox, xdotool, dbus-x11 and python3-pyatspi.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${DYS_PROGRAM:-build/bin/dystanser}
[ -x "$program" ] || { echo "Brak $program: najpierw scripts/build.sh" >&2; exit 1; }

if [ -z "${DYSTANSER_UNDER_XVFB:-}" ]; then
  export DYSTANSER_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x900x24" dbus-run-session -- "$0" "$@"
fi

openbox >/dev/null 2>&1 &
wm=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# The accessibility bus must be up before the program asks for it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
sleep 1
"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill -KILL $pid $wm $bus 2>/dev/null || true' EXIT
until xdotool search --onlyvisible --pid "$pid" --name '^Dystanser ' >/dev/null 2>&1; do
  kill -0 "$pid" 2>/dev/null || { echo "Program zakończył się przed pokazaniem okna" >&2; exit 1; }
  sleep 0.1
done
window=$(xdotool search --onlyvisible --pid "$pid" --name '^Dystanser ' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1
for step in "$@"; do
  case $step in
    key:*) xdotool key --delay 80 ${step#key:} ;;
    type:*) xdotool type --delay 60 "${step#type:}" ;;
    *) echo "Nieznany krok: $step" >&2; exit 2 ;;
  esac
  sleep 1
done
/usr/bin/python3 scripts/screen-reader.py 3
