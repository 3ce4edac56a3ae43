#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: ctest under a private D-Bus session
# with an unlocked keyring, on an Xvfb display, with private runtime and data folders.
# KAVRO_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# instead, and gives the tests' waits more time (KAVRO_TEST_TIME_FACTOR, 4 there, 1 otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [[ "${KAVRO_SANITIZE:-0}" == 1 ]]; then
  build_dir=${KAVRO_BUILD_DIR:-build-asan}
  export KAVRO_CMAKE_ARGS="${KAVRO_CMAKE_ARGS:-} -DKAVRO_SANITIZE=ON"
  export KAVRO_TEST_TIME_FACTOR=${KAVRO_TEST_TIME_FACTOR:-4}
  # Every finding fails its test; leaks wholly inside Qt are theirs (lsan_suppressions.txt).
  # The suppressions name Qt's frames, which only whole stacks reach (Qt's libraries keep no
  # frame pointers), so allocations are traced with the slow unwinder; the shaders Mesa compiles
  # register no unwind tables, which would deadlock it (tests/support/sanitize).
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=0:strict_string_checks=0:fast_unwind_on_malloc=0:verify_asan_link_order=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan_suppressions.txt:print_suppressions=0}
else
  build_dir=${KAVRO_BUILD_DIR:-build-tests}
fi
# The tests' time limits follow the factor their waits follow: it is a configure option (a new
# factor configures the build folder again), and ctest's limit for a test without one of its own.
factor=${KAVRO_TEST_TIME_FACTOR:-1}
ctest_timeout=$(awk -v factor="$factor" 'BEGIN { t = 600 * (factor < 1 ? 1 : factor); print (t == int(t)) ? t : int(t) + 1 }')
# The test build fails on any compiler warning.
KAVRO_CMAKE_ARGS="-DKAVRO_WARNINGS_AS_ERRORS=ON -DKAVRO_TEST_TIME_FACTOR=$factor ${KAVRO_CMAKE_ARGS:-}" \
  KAVRO_BUILD_TYPE=${KAVRO_BUILD_TYPE:-Debug} KAVRO_BUILD_DIR="$build_dir" bash scripts/build.sh
tmp_runtime=$(mktemp -d)
tmp_data=$(mktemp -d)
trap 'rm -rf "$tmp_runtime" "$tmp_data"' EXIT
chmod 700 "$tmp_runtime"
export XDG_RUNTIME_DIR="$tmp_runtime" XDG_DATA_HOME="$tmp_data" XDG_CONFIG_HOME="$tmp_data/config" \
  XDG_CACHE_HOME="$tmp_data/cache" HOME_FOR_TESTS="$tmp_data"
jobs=${KAVRO_JOBS:-$(nproc)}
if [[ "${KAVRO_SANITIZE:-0}" == 1 ]]; then
  [[ "$build_dir" == /* ]] || build_dir="$root/$build_dir"
  export LD_PRELOAD="$build_dir/sanitize/libkavro_no_jit_unwind_tables.so${LD_PRELOAD:+ $LD_PRELOAD}"
fi
echo "Running the tests (ctest in $build_dir/, on an Xvfb display with a private keyring)..."
xvfb-run -a -s "-screen 0 1280x800x24" \
  dbus-run-session -- bash scripts/with_keyring.sh \
  ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout "$ctest_timeout" "$@"
