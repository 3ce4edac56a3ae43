#!/usr/bin/env bash
# Runs a command with an unlocked secrets keyring on the current (private) session bus.
set -euo pipefail
printf '\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
exec "$@"
