#!/usr/bin/env bash
# How the HTTP service fares under load: starts `dystanser-cli serve` on loopback against the
# bundled sample or a synthetic list (20,000 stations unless told otherwise) and sends it
# minimal-distance questions for random pairs of the list's stations with wrk (64
# connections by default). Prints wrk's figures (answers per second, latency percentiles) and
# the service's resident memory every 10 seconds, so a run of minutes shows whether it grows.
#   scripts/serve-load.sh [SECONDS] [CONNECTIONS] [STATIONS]
#       default 30 s, 64 connections, 20000 stations; STATIONS=0: the bundled sample
# Needs wrk (apt-get install wrk). The synthetic list is made on first use into
# build/bench-data, where the benchmarks keep theirs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
connections=${2:-64}
stations=${3:-20000}
junctions=1000
bin=build/bin
for tool in dystanser-cli dystanser-synthgen; do
  [ -x "$bin/$tool" ] || { echo "Brak $bin/$tool: najpierw scripts/build.sh" >&2; exit 1; }
done
# shellcheck source=scripts/synth-list.sh
. scripts/synth-list.sh
command -v wrk >/dev/null || { echo "Potrzebny wrk (apt-get install wrk)" >&2; exit 1; }

if [ "$stations" = 0 ]; then
  db=$PWD/$bin/Dane/Dys.dat
else
  db=$(synth_list "$stations" "$junctions")
fi

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill -TERM "$server" 2>/dev/null && wait "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The stations the questions are made of: every number of the list in force today.
"$bin/dystanser-cli" --db "$db" stations | awk '$1 ~ /^[0-9]+$/ { print $1 }' >"$work/numbers"
count=$(wc -l <"$work/numbers")
[ "$count" -gt 1 ] || { echo "Wykaz bez stacji: $db" >&2; exit 1; }

"$bin/dystanser-cli" --db "$db" serve --port 0 --quiet 2>"$work/serve.err" &
server=$!
for _ in $(seq 100); do
  grep -q 'http://' "$work/serve.err" 2>/dev/null && break
  sleep 0.1
done
url=$(grep -o 'http://[^ ]*' "$work/serve.err" | head -1)
[ -n "$url" ] || { cat "$work/serve.err" >&2; exit 1; }
curl -sf "${url}health" >/dev/null

# wrk's script: each request a random pair of the list's numbers (seeded per thread).
{
  echo 'local numbers = {'
  sed 's/.*/"&",/' "$work/numbers"
  echo '}'
  cat <<'LUA'
local counter = 0
function setup(thread)
  counter = counter + 1
  thread:set("seed", counter)
end
function init(args)
  math.randomseed(seed)
end
function request()
  local a = numbers[math.random(#numbers)]
  local b = numbers[math.random(#numbers)]
  return wrk.format("GET", "/v1/min?from=" .. a .. "&to=" .. b)
end
LUA
} >"$work/pairs.lua"

# The service's memory every 10 s while wrk runs.
(
  while kill -0 "$server" 2>/dev/null; do
    echo "pamięć: $(awk '/^VmRSS:/ { print $2 }' "/proc/$server/status") KiB"
    sleep 10
  done
) >"$work/memory" &
sampler=$!

echo "lista: $count stacji; $connections połączeń, $seconds s"
wrk -t2 -c"$connections" -d"${seconds}s" --latency -s "$work/pairs.lua" "$url"
kill "$sampler" 2>/dev/null || true
cat "$work/memory"
