#!/usr/bin/env bash
# Installs what is missing, prepares the local deployment settings and builds into build/
# (KAVRO_BUILD_DIR chooses another folder, so that a test build does not replace the run build).
# A build folder is configured once: the build itself runs CMake again when the build files or
# the deployment settings change, and this script does when the options it passes change
# (KAVRO_CMAKE_ARGS, the build type, the settings file), which the folder keeps in
# kavro-configure-args.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install_deps.sh
settings=$(bash scripts/prepare_local.sh)
build_type=${KAVRO_BUILD_TYPE:-RelWithDebInfo}
build_dir=${KAVRO_BUILD_DIR:-build}
jobs=${KAVRO_JOBS:-$(nproc)}
# Objects are shared between build folders and checkouts (paths below the checkout count as
# relative, so another checkout of the same sources hits the same entries).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
# Builds that the build starts in turn (the fuzz targets) keep to the same number of jobs.
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
# KAVRO_CMAKE_ARGS adds configure options; KAVRO_BUILD_TARGETS limits the build to those targets.
# shellcheck disable=SC2206
configure_args=(-G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DKAVRO_DEPLOYMENT_SETTINGS="$settings"
  ${KAVRO_CMAKE_ARGS:-})
stamp=$build_dir/kavro-configure-args
if [ ! -f "$build_dir/build.ninja" ] || [ ! -f "$build_dir/CMakeCache.txt" ] ||
  [ "$(printf '%s\n' "${configure_args[@]}")" != "$(cat "$stamp" 2>/dev/null)" ]; then
  if [ -f "$build_dir/CMakeCache.txt" ]; then
    echo "Configuring $build_dir/ (CMake)..."
  else
    # CMake prints nothing until it is done.
    echo "Configuring $build_dir/ (CMake; on a first run this can take minutes, with nothing printed meanwhile)..."
  fi
  # Written only once the configure has succeeded: a failed one is run again next time.
  rm -f "$stamp"
  cmake -S . -B "$build_dir" "${configure_args[@]}" >/dev/null
  printf '%s\n' "${configure_args[@]}" >"$stamp"
fi
targets=()
for target in ${KAVRO_BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
echo "Building ${KAVRO_BUILD_TARGETS:-everything} in $build_dir/ (only what changed)..."
cmake --build "$build_dir" --parallel "$jobs" "${targets[@]}"
