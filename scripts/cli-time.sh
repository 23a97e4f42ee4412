#!/usr/bin/env bash
# Measures one call of the command-line tool on the bundled sample database: "min" between two
# stations against "--help" (the process start alone), taken in turns so that both see the
# same machine. Prints every figure, both medians and their ratio, in milliseconds.
#   scripts/cli-time.sh [N] [PROGRAM]     (default 21 runs of build/bin/dystanser-cli)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
program=${2:-build/bin/dystanser-cli}
[ -x "$program" ] || { echo "Brak $program: najpierw scripts/build.sh" >&2; exit 1; }

ms() { # runs the command once, prints its wall time in milliseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "Polecenie nie powiodło się: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

"$program" --date 2026-12-20 min 050012 040304 >/dev/null # the engine's files in the page cache
help=() min=()
for ((i = 0; i < runs; i++)); do
  help+=("$(ms "$program" --help)")
  min+=("$(ms "$program" --date 2026-12-20 min 050012 040304)")
done
h=$(median "${help[@]}")
m=$(median "${min[@]}")
echo "--help (ms): ${help[*]}"
echo "min    (ms): ${min[*]}"
echo "median: --help $h ms, min $m ms, min/--help $(awk -v m="$m" -v h="$h" 'BEGIN { printf "%.1f", (h > 0 ? m / h : 0) }')x over $runs runs"
