#!/usr/bin/env bash
# scripts/build.sh and scripts/install_deps.sh on a scratch checkout, with stand-ins for cmake,
# dpkg-query and apt-get on the PATH (nothing is configured, compiled or installed):
# - a build folder is configured once: a call with the same options only builds, and one whose
#   options changed (KAVRO_CMAKE_ARGS, the build type, the deployment settings' path once the
#   checkout moved) or whose last configure failed configures again;
# - the package check is one query, and only the packages it finds missing (never installed, or
#   removed) go to apt-get;
# - the build says what it does from its first line on, and a first configure that it takes
#   minutes.
# Usage: build_script_test.sh <checkout>
set -euo pipefail
root=$1
# shellcheck source=../support/script_checks.sh
source "$(dirname "$0")/../support/script_checks.sh"

checkout=$work/checkout
mkdir -p "$checkout/scripts" "$work/bin"
cp "$root/scripts/build.sh" "$root/scripts/install_deps.sh" "$root/scripts/prepare_local.sh" "$checkout/scripts/"

# cmake: "configure <args>" or "build <args>" a line in $work/cmake.log; a configure writes the
# build folder's files, and fails when its options hold -DFAIL=ON.
cat >"$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
if [ "$1" = --build ]; then
  echo "build $*" >>"$KAVRO_TEST_LOG/cmake.log"
  exit 0
fi
echo "configure $*" >>"$KAVRO_TEST_LOG/cmake.log"
[[ " $* " != *" -DFAIL=ON "* ]] || exit 1
while [ $# -gt 0 ]; do
  if [ "$1" = -B ]; then
    mkdir -p "$2"
    touch "$2/build.ninja" "$2/CMakeCache.txt"
  fi
  shift
done
EOF
# dpkg-query -W -f=<format> <package>...: as dpkg-query does with "${Package}:${Status}\n", for
# every package but those in KAVRO_TEST_MISSING (never installed: named on stderr, and the query
# fails) and KAVRO_TEST_REMOVED (their configuration files left). Each call a line in dpkg.log.
cat >"$work/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$KAVRO_TEST_LOG/dpkg.log"
shift 2
status=0
for p in "$@"; do
  if [[ " ${KAVRO_TEST_MISSING:-} " == *" $p "* ]]; then
    echo "dpkg-query: no packages found matching $p" >&2
    status=1
  elif [[ " ${KAVRO_TEST_REMOVED:-} " == *" $p "* ]]; then
    echo "$p:deinstall ok config-files"
  else
    echo "$p:install ok installed"
  fi
done
exit $status
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$KAVRO_TEST_LOG/apt.log"
EOF
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" KAVRO_TEST_LOG=$work
unset KAVRO_CMAKE_ARGS KAVRO_BUILD_TYPE KAVRO_BUILD_DIR KAVRO_BUILD_TARGETS

# --- Configured once, again when the options change -------------------------------------------
# Each case: whether it must configure, then the environment of the call ("-" for none).
while read -r expect case_env; do
  [ "$case_env" != - ] || case_env=
  rm -f "$work/cmake.log"
  status=0
  # shellcheck disable=SC2086
  output=$(cd "$checkout" && env $case_env bash scripts/build.sh 2>&1) || status=$?
  configured=no
  grep -q '^configure ' "$work/cmake.log" 2>/dev/null && configured=yes
  built=no
  grep -q '^build ' "$work/cmake.log" 2>/dev/null && built=yes
  case $expect in
    configure) want_status=0 want_configured=yes want_built=yes ;;
    build) want_status=0 want_configured=no want_built=yes ;;
    fail) want_status=1 want_configured=yes want_built=no ;;
  esac
  if [ "$status" != "$want_status" ] || [ "$configured" != "$want_configured" ] || [ "$built" != "$want_built" ]; then
    fail "build.sh with '$case_env': exit status $status, configured: $configured, built: $built" \
      "(expected $want_status, $want_configured, $want_built)"
    echo "$output" >&2
  fi
  [ "$(head -n 1 <<<"$output")" = "Checking the Debian packages..." ] ||
    fail "build.sh with '$case_env' does not begin by saying what it does: $(head -n 1 <<<"$output")"
  if [ "$configured" = yes ] && ! grep -q '^Configuring build/' <<<"$output"; then
    fail "build.sh with '$case_env' configures without saying so"
  fi
done <<'CASES'
configure -
build -
build KAVRO_JOBS=2 KAVRO_BUILD_TARGETS=kavro
configure KAVRO_CMAKE_ARGS=-DKAVRO_UNITY_BUILD=OFF
build KAVRO_CMAKE_ARGS=-DKAVRO_UNITY_BUILD=OFF
configure KAVRO_CMAKE_ARGS=-DKAVRO_UNITY_BUILD=OFF KAVRO_BUILD_TYPE=Debug
build KAVRO_CMAKE_ARGS=-DKAVRO_UNITY_BUILD=OFF KAVRO_BUILD_TYPE=Debug
fail KAVRO_CMAKE_ARGS=-DFAIL=ON
fail KAVRO_CMAKE_ARGS=-DFAIL=ON
configure -
build -
CASES

# The checkout moved: the deployment settings have another path.
mv "$checkout" "$work/moved"
checkout=$work/moved
rm -f "$work/cmake.log"
(cd "$checkout" && bash scripts/build.sh >/dev/null 2>&1) || fail "build.sh in the moved checkout failed"
grep -q "^configure .*-DKAVRO_DEPLOYMENT_SETTINGS=$checkout/.local/deployment.json" "$work/cmake.log" ||
  fail "build.sh in the moved checkout did not configure with the new settings' path"

# A build folder whose files are gone is configured again, whatever it keeps.
rm -f "$checkout/build/build.ninja" "$work/cmake.log"
(cd "$checkout" && bash scripts/build.sh >/dev/null 2>&1) || fail "build.sh without build.ninja failed"
grep -q '^configure ' "$work/cmake.log" || fail "build.sh did not configure a folder without build.ninja"

# A first configure (no build folder yet) says that it takes minutes; one of a folder already
# configured once does not.
rm -rf "$checkout/build"
output=$(cd "$checkout" && bash scripts/build.sh 2>&1) || fail "build.sh in a fresh build folder failed"
grep -q '^Configuring build/ (CMake; on a first run this can take minutes' <<<"$output" ||
  fail "a first configure does not say that it takes minutes: $(grep '^Configuring' <<<"$output")"
output=$(cd "$checkout" && KAVRO_BUILD_TYPE=Debug bash scripts/build.sh 2>&1) || fail "build.sh in Debug failed"
grep -qx 'Configuring build/ (CMake)...' <<<"$output" ||
  fail "a configure again says: $(grep '^Configuring' <<<"$output")"

# --- One package query; only what is missing is installed -------------------------------------
rm -f "$work/dpkg.log" "$work/apt.log"
bash "$checkout/scripts/install_deps.sh" >/dev/null || fail "install_deps.sh with every package there failed"
[ "$(wc -l <"$work/dpkg.log")" = 1 ] || fail "install_deps.sh queried dpkg $(wc -l <"$work/dpkg.log") times, not once"
[ ! -e "$work/apt.log" ] || fail "install_deps.sh called apt-get with every package there: $(cat "$work/apt.log")"

rm -f "$work/dpkg.log" "$work/apt.log"
KAVRO_TEST_MISSING="lld xvfb" KAVRO_TEST_REMOVED="clang" bash "$checkout/scripts/install_deps.sh" >/dev/null ||
  fail "install_deps.sh with packages missing failed"
[ "$(wc -l <"$work/dpkg.log")" = 1 ] || fail "install_deps.sh queried dpkg $(wc -l <"$work/dpkg.log") times, not once"
grep -qx "install -y -q --no-install-recommends lld clang xvfb" "$work/apt.log" ||
  fail "install_deps.sh did not install exactly the missing packages: $(cat "$work/apt.log" 2>/dev/null)"

end_checks "build script"
