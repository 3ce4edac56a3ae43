#!/usr/bin/env bash
# Builds, starts the local back-end with its sample data on port 50443 and opens the application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Only the application and the local back-end: no tests, no benchmarks.
KAVRO_CMAKE_ARGS="-DKAVRO_BUILD_TESTS=OFF -DKAVRO_BUILD_BENCHMARKS=OFF" \
  KAVRO_BUILD_TARGETS="kavro kavro_backend_server" bash scripts/build.sh
settings="$root/.local/deployment.json"
if [ -x build/backend/kavro_backend_server ]; then
  build/backend/kavro_backend_server --settings "$settings" --port 50443 \
    --mail-dir "$root/.local/mail" > "$root/.local/backend.log" 2>&1 &
  backend_pid=$!
  trap 'kill $backend_pid 2>/dev/null || true' EXIT
  echo "Local back-end on https://localhost:50443 (codes sent by e-mail land in .local/mail/)"
  echo "Demo account: demo@kavro.test / $(sed -n 's/.*"demoPassword": "\([^"]*\)".*/\1/p' "$settings")"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: opening the application under Xvfb (display :99)."
  Xvfb :99 -screen 0 1280x800x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill ${backend_pid:-} $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=:99
  sleep 1
fi
# The secure store needs a session bus with an unlocked keyring.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- bash scripts/with_keyring.sh build/src/app/kavro "$@"
fi
exec build/src/app/kavro "$@"
