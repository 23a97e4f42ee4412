# Sourced by the scripts that measure the programs on a big list.
# synth_list STATIONS JUNCTIONS: prints the path of a synthetic list of that size, made on
# first use (generator + importer from build/bin) into build/bench-data, where the
# benchmarks keep theirs.
synth_list() {
  local dir=$PWD/build/bench-data/synth-$1-$2
  if [ ! -f "$dir/Dys.dat" ]; then
    mkdir -p "$dir/csv"
    build/bin/dystanser-synthgen --stations "$1" --junctions "$2" "$dir/csv" >/dev/null
    build/bin/dystanser-cli import "$dir/csv" "$dir/Dys.dat" >/dev/null
  fi
  echo "$dir/Dys.dat"
}
