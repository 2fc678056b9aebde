#!/usr/bin/env bash
# Builds every libFuzzer target (the "fuzz" preset) and runs each one
# briefly from its own corpus in fuzz/corpus/<target>/: every seed, then a
# few seconds of mutations. A target that no longer builds, has no corpus,
# or fails on an input (a crash, a leak, an allocation over the limit, an
# input that hangs) makes the run fail, with the input kept in
# build/fuzz/fuzz-findings/.
#   tools/run-fuzzers.sh [seconds per target, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

build=$PWD/build/fuzz
findings=$build/fuzz-findings
rm -rf "$findings"
mkdir -p "$findings"
# New inputs a run finds, and the folders the targets work in, stay out of
# the corpus and the system's temporary folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  corpus=fuzz/corpus/$name
  if [ ! -x "$build/bin/$name" ] || [ -z "$(ls -A "$corpus" 2>/dev/null)" ]; then
    echo "$name: no program or no corpus" >&2
    failed+=("$name")
    continue
  fi
  mkdir -p "$scratch/$name/new" "$scratch/$name/tmp"
  if TMPDIR=$scratch/$name/tmp "$build/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/$name-" -print_final_stats=1 "$scratch/$name/new" "$corpus" \
      >"$findings/$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$findings/$name.log" | grep -o '[0-9]*$') inputs"
  else
    echo "$name: FAILED, see $findings/$name.log" >&2
    tail -n 20 "$findings/$name.log" >&2
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
