#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: ctest under a private D-Bus session
# with an unlocked keyring, on an Xvfb display, with private runtime and data folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build_dir=${KAVRO_BUILD_DIR:-build-tests}
KAVRO_BUILD_TYPE=${KAVRO_BUILD_TYPE:-Debug} KAVRO_BUILD_DIR="$build_dir" bash scripts/build.sh
tmp_runtime=$(mktemp -d)
tmp_data=$(mktemp -d)
trap 'rm -rf "$tmp_runtime" "$tmp_data"' EXIT
chmod 700 "$tmp_runtime"
export XDG_RUNTIME_DIR="$tmp_runtime" XDG_DATA_HOME="$tmp_data" XDG_CONFIG_HOME="$tmp_data/config" \
  XDG_CACHE_HOME="$tmp_data/cache" HOME_FOR_TESTS="$tmp_data"
jobs=${KAVRO_JOBS:-$(nproc)}
xvfb-run -a -s "-screen 0 1280x800x24" \
  dbus-run-session -- bash scripts/with_keyring.sh \
  ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 600 "$@"
