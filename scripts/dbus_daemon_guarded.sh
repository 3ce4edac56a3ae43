#!/usr/bin/env bash
# The session bus that scripts/run.sh opens for the application (dbus-run-session
# --dbus-daemon=<this file>): dbus-daemon itself, ended with SIGTERM when dbus-run-session ends,
# however it ends (killed outright included). The keyring daemon on that bus ends with it.
set -euo pipefail
if command -v setpriv >/dev/null; then
  exec setpriv --pdeathsig TERM -- dbus-daemon "$@"
fi
exec dbus-daemon "$@"
