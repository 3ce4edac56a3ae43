#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into their own build folder and runs each for a
# while. Usage: fuzz/run_fuzz.sh <build-dir> [seconds per target]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-20}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --parallel 2

# New inputs land in the build folder's corpus; the committed seeds stay as they are.
mkdir -p "$build/corpus"
for target in fuzz_json_readers; do
  "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$build/corpus" "$here/corpus"
done
