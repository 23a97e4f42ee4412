#!/usr/bin/env bash
# How the window program fares with a big list: the time from launching build/bin/dystanser
# to its main window being shown, and the memory it then holds (resident set), on the bundled
# sample and on a synthetic list (20,000 stations unless told otherwise), side by side. The
# runs alternate between the two lists; the medians are printed with their ratio and
# difference.
#   scripts/window-figures.sh [N] [STATIONS] [JUNCTIONS]   (default 9 runs each, 20000, 1000;
#                                                         needs xvfb-run and xdotool)
# The synthetic list is made on first use (generator + importer) into build/bench-data, where
# the benchmarks keep theirs.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/window-wait.sh
. scripts/window-wait.sh
# shellcheck source=scripts/synth-list.sh
. scripts/synth-list.sh
runs=${1:-9}
stations=${2:-20000}
junctions=${3:-1000}
bin=build/bin
for tool in dystanser dystanser-cli dystanser-synthgen; do
  [ -x "$bin/$tool" ] || { echo "Brak $bin/$tool: najpierw scripts/build.sh" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "Potrzebny xdotool (apt-get install xdotool)" >&2; exit 1; }

if [ -z "${DYSTANSER_UNDER_XVFB:-}" ]; then
  export DYSTANSER_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

synth=$(synth_list "$stations" "$junctions")
sample=$PWD/$bin/Dane/Dys.dat

# Each list is named through a settings file of its own, as a user would name it.
config_root=$(mktemp -d)
trap 'rm -rf "$config_root"' EXIT
for name in sample synth; do
  mkdir -p "$config_root/$name/dystanser"
  db=$sample
  [ "$name" = synth ] && db=$synth
  printf '[DB]\nDBFileName=%s\n' "$db" >"$config_root/$name/dystanser/DYS.ini"
done

# One start: prints "milliseconds KiB".
measure() {
  local start end pid rss
  start=$(date +%s%N)
  XDG_CONFIG_HOME=$config_root/$1 "$bin/dystanser" >/dev/null 2>&1 &
  pid=$!
  wait_for_main_window "$pid"
  end=$(date +%s%N)
  sleep 1 # let the first paint and the deferred work settle before reading the memory
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  # The embedded database engine keeps the process from ending on a plain TERM here.
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(((end - start) / 1000000)) $rss"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -a sample_ms sample_kib synth_ms synth_kib
for ((i = 0; i < runs; i++)); do
  read -r ms kib < <(measure sample)
  sample_ms+=("$ms"); sample_kib+=("$kib")
  read -r ms kib < <(measure synth)
  synth_ms+=("$ms"); synth_kib+=("$kib")
done

s_ms=$(median "${sample_ms[@]}"); s_kib=$(median "${sample_kib[@]}")
y_ms=$(median "${synth_ms[@]}"); y_kib=$(median "${synth_kib[@]}")
echo "runs: $runs each; sample: ${sample_ms[*]} ms; $stations stations: ${synth_ms[*]} ms"
printf '%-22s %14s %14s\n' "" "próbka" "$stations stacji"
printf '%-22s %14s %14s\n' "okno pokazane (ms)" "$s_ms" "$y_ms"
printf '%-22s %14s %14s\n' "pamięć (MB)" "$((s_kib / 1024))" "$((y_kib / 1024))"
awk -v a="$s_ms" -v b="$y_ms" -v c="$s_kib" -v d="$y_kib" \
  'BEGIN { printf "czas: %.2f x, pamięć: +%.1f MB\n", b / a, (d - c) / 1024 }'
