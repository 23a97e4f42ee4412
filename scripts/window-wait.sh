# Sourced by the scripts that time the window program's start.
# wait_for_main_window PID: returns once the program's main window (caption "Dystanser …") is
# visible on the X display; ends the calling script when the program ends before that.
wait_for_main_window() {
  until xdotool search --onlyvisible --pid "$1" --name '^Dystanser ' >/dev/null 2>&1; do
    kill -0 "$1" 2>/dev/null || { echo "Program zakończył się przed pokazaniem okna" >&2; exit 1; }
    sleep 0.01
  done
}
