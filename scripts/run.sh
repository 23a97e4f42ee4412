#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the bundled sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Brak ekranu: program startuje pod Xvfb." >&2
  exec xvfb-run -a -s "-screen 0 1280x900x24" build/bin/dystanser "$@"
fi
exec build/bin/dystanser "$@"
