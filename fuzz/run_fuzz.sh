#!/usr/bin/env bash
# Runs each libFuzzer target for a while. The ordinary build (with the tests, when clang++ is
# installed) builds them with clang into their own folder, fuzz/ of the build folder
# (tests/fuzz/CMakeLists.txt); nothing is compiled here.
# Usage: fuzz/run_fuzz.sh <fuzz build folder> [seconds per target]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?fuzz build folder}
seconds=${2:-20}
targets=(fuzz_json_readers)

for target in "${targets[@]}"; do
  if [ ! -x "$build/$target" ]; then
    echo "$build/$target is missing: build the tests first (the build makes it when clang++ is installed)." >&2
    exit 1
  fi
done
# New inputs land in the build folder's corpus; the committed seeds stay as they are.
mkdir -p "$build/corpus"
for target in "${targets[@]}"; do
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$build/corpus" "$here/corpus"
done
