#!/usr/bin/env bash
# Runs a command with an unlocked secrets keyring on the current (private) session bus. The
# command gets SIGTERM should its parent (dbus-run-session, say) end first; the keyring daemon
# ends when the session bus does.
set -euo pipefail
printf '\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
if command -v setpriv >/dev/null; then
  exec setpriv --pdeathsig TERM -- "$@"
fi
exec "$@"
