#!/usr/bin/env bash
# Measures the program's start-up: from launching build/bin/dystanser on the bundled sample
# database to its main window being shown (mapped on the X display). Runs it N times under
# Xvfb and prints every figure and the median, in milliseconds.
#   scripts/startup-time.sh [N] [PROGRAM]   (default 11 runs of build/bin/dystanser; needs
#                                           xvfb-run and xdotool)
#   DYS_ICU_PROBE=0 scripts/startup-time.sh  the same without the program's answer to the
#                                           engine's ICU probes (docs/architecture.md,
#                                           "Start-up time")
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/window-wait.sh
. scripts/window-wait.sh
runs=${1:-11}
program=${2:-build/bin/dystanser}
[ -x "$program" ] || { echo "Brak $program: najpierw scripts/build.sh" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "Potrzebny xdotool (apt-get install xdotool)" >&2; exit 1; }

if [ -z "${DYSTANSER_UNDER_XVFB:-}" ]; then
  export DYSTANSER_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  wait_for_main_window "$pid"
  end=$(date +%s%N)
  # The embedded database engine keeps the process from ending on a plain TERM here.
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  times+=($(((end - start) / 1000000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up (ms): ${times[*]}"
echo "median: ${sorted[$((runs / 2))]} ms over $runs runs"
