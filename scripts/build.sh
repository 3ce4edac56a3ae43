#!/usr/bin/env bash
# Installs what is missing, prepares the local deployment settings and builds into build/
# (KAVRO_BUILD_DIR chooses another folder, so that a test build does not replace the run build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install_deps.sh
settings=$(bash scripts/prepare_local.sh)
build_type=${KAVRO_BUILD_TYPE:-RelWithDebInfo}
build_dir=${KAVRO_BUILD_DIR:-build}
# Objects are shared between build folders and checkouts (paths below the checkout count as
# relative, so another checkout of the same sources hits the same entries).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# KAVRO_CMAKE_ARGS adds configure options; KAVRO_BUILD_TARGETS limits the build to those targets.
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DKAVRO_DEPLOYMENT_SETTINGS="$settings" \
  ${KAVRO_CMAKE_ARGS:-} >/dev/null
targets=()
for target in ${KAVRO_BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build_dir" --parallel "${KAVRO_JOBS:-$(nproc)}" "${targets[@]}"
