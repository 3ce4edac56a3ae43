#!/usr/bin/env bash
# Builds, starts the local back-end with its sample data on port 50443 and opens the application.
# The back-end (and the Xvfb display, when there is no display and one is started) stops when the
# application ends, however it ends: window closed, Ctrl+C, a crash (which is reported with the
# application's exit status). Should this command itself be killed outright, everything it
# started ends too: the back-end, Xvfb, the application, its D-Bus session and keyring daemon.
# Safe to run again; a port still taken (by an earlier run whose window is open, or a back-end
# left running) is reported and nothing is started.
#
# For tests and scripted runs (none is needed to run the application):
#   KAVRO_PORT=<port>      the back-end's port (default 50443, the one the application calls)
#   KAVRO_APP=<program>    opened instead of the application, with the same arguments (a
#                          stand-in that needs no display, say)
#   KAVRO_SKIP_BUILD=1     builds nothing: uses the build already in KAVRO_BUILD_DIR
#   KAVRO_BUILD_DIR=<dir>  the build folder (default build/)
#   KAVRO_SETTINGS=<file>  the deployment settings the back-end reads (default
#                          .local/deployment.json); its log (backend.log) and its mail/ folder
#                          go beside that file
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
port=${KAVRO_PORT:-50443}
build_dir=${KAVRO_BUILD_DIR:-build}
settings=${KAVRO_SETTINGS:-$root/.local/deployment.json}
app=${KAVRO_APP:-$build_dir/src/app/kavro}
server=$build_dir/backend/kavro_backend_server
# How long the back-end may take to answer once started, in seconds.
answer_wait=120

# --- Stopping what this run started, however it ends ---------------------------------------
backend_pid='' app_pid='' xvfb_pid='' display_file=''

# Ends a process (and waits for it, at most 10 s before it is killed).
stop() {
  local pid=$1 target=${2:-$1}
  [ -n "$pid" ] || return 0
  kill -TERM -- "$target" 2>/dev/null || return 0
  local deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
    sleep 0.1
  done
  kill -KILL -- "$target" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  # Not cut short by a second Ctrl+C.
  trap '' INT TERM HUP
  # The application runs in a process group of its own (with its D-Bus session, if any): what
  # is left of it goes too.
  [ -z "$app_pid" ] || stop "$app_pid" "-$app_pid"
  stop "$backend_pid"
  stop "$xvfb_pid"
  [ -z "$display_file" ] || rm -f "$display_file"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Started processes get SIGTERM should this shell itself be killed outright.
orphan_guard=()
if command -v setpriv >/dev/null; then
  orphan_guard=(setpriv --pdeathsig TERM --)
fi

# --- The port -------------------------------------------------------------------------------
port_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}

# The process of a local back-end serving that port, if one is running.
backend_on_port() {
  local proc args
  for proc in /proc/[0-9]*; do
    args=$(tr '\0' ' ' 2>/dev/null <"$proc/cmdline") || continue
    if [[ "$args" == *kavro_backend_server\ *--port\ "$port"\ * ]]; then
      echo "${proc#/proc/}"
      return 0
    fi
  done
  return 1
}

# The run of this command that started that back-end, if it is still going (its window open).
run_of_backend() {
  local parent args
  parent=$(sed 's/^.*) [A-Za-z] \([0-9]*\) .*$/\1/' "/proc/$1/stat" 2>/dev/null) || return 1
  args=$(tr '\0' ' ' 2>/dev/null <"/proc/$parent/cmdline") || return 1
  [[ "$args" == *run.sh\ * ]] || return 1
  echo "$parent"
}

require_free_port() {
  port_answers || return 0
  local pid run
  if pid=$(backend_on_port) && run=$(run_of_backend "$pid"); then
    echo "Port $port is already taken: Kavro is already open, started by an earlier run of this" >&2
    echo "command (process $run). Close that Kavro window (its back-end stops with it), then run" >&2
    echo "this command again." >&2
  elif [ -n "$pid" ]; then
    echo "Port $port is already taken: the local back-end of an earlier run is still running" >&2
    echo "(process $pid), so its accounts and password may no longer be those of the sample data." >&2
    echo "Stop it with:  kill $pid" >&2
    echo "then run this command again." >&2
  else
    echo "Port $port is already taken by another program, not a back-end started by this command." >&2
    echo "Stop that program (ss -ltnp shows which one holds the port), then run this command again." >&2
  fi
  exit 1
}

require_free_port

# --- The build ------------------------------------------------------------------------------
if [ "${KAVRO_SKIP_BUILD:-0}" != 1 ]; then
  if [ ! -x "$server" ] || [ ! -x "$build_dir/src/app/kavro" ]; then
    echo "First build of Kavro and its local back-end: it has begun and takes about 20 to 25 minutes"
    echo "on a busy 8-core machine (less when its cores are free); later runs rebuild only what changed."
  fi
  # Only the application and the local back-end: no tests, no benchmarks.
  KAVRO_CMAKE_ARGS="-DKAVRO_BUILD_TESTS=OFF -DKAVRO_BUILD_BENCHMARKS=OFF" \
    KAVRO_BUILD_TARGETS="kavro kavro_backend_server" KAVRO_BUILD_DIR="$build_dir" bash scripts/build.sh
  # The build took a while: is the port still free?
  require_free_port
fi
for program in "$server" "$app"; do
  if ! command -v "$program" >/dev/null; then
    echo "$program is missing: build first (bash scripts/run.sh without KAVRO_SKIP_BUILD)." >&2
    exit 1
  fi
done

# --- The local back-end -----------------------------------------------------------------------
if [ ! -f "$settings" ]; then
  echo "$settings is missing: run bash scripts/prepare_local.sh (the build does it)." >&2
  exit 1
fi
local_dir=$(cd "$(dirname "$settings")" && pwd)
log=$local_dir/backend.log
mail_dir=$local_dir/mail
mkdir -p "$mail_dir"
echo "Starting the local back-end on port $port..."
"${orphan_guard[@]}" "$server" --settings "$settings" --port "$port" --mail-dir "$mail_dir" >"$log" 2>&1 &
backend_pid=$!

backend_failed() {
  echo "$1 The last lines of $log:" >&2
  tail -n 20 "$log" | sed 's/^/    /' >&2
  exit 1
}

# Whether the back-end answers an HTTPS request (any status will do).
backend_answers() {
  local status
  status=$(printf 'GET /v1/ HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n' |
    timeout 10 openssl s_client -connect "127.0.0.1:$port" -servername localhost -quiet 2>/dev/null |
    head -n 1) || true
  [[ "$status" == HTTP/1.[01]\ [0-9]* ]]
}

deadline=$((SECONDS + answer_wait))
until backend_answers; do
  if ! kill -0 "$backend_pid" 2>/dev/null; then
    backend_pid=''
    backend_failed "The local back-end could not start."
  fi
  if ((SECONDS >= deadline)); then
    backend_failed "The local back-end did not answer within $answer_wait s."
  fi
  sleep 0.2
done
echo "Local back-end on https://localhost:$port (codes sent by e-mail land in ${mail_dir#"$root"/}/)"
echo "Demo account: demo@kavro.test / $(sed -n 's/.*"demoPassword": "\([^"]*\)".*/\1/p' "$settings")"

# --- The application ------------------------------------------------------------------------
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # A free display number, written by Xvfb once it takes connections.
  display_file=$(mktemp)
  "${orphan_guard[@]}" Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  deadline=$((SECONDS + 30))
  until [ -s "$display_file" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || ((SECONDS >= deadline)); then
      echo "No display, and Xvfb could not start one." >&2
      exit 1
    fi
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
  echo "No display: opening the application under Xvfb (display $DISPLAY)."
fi
# The secure store needs a session bus with an unlocked keyring. Should this shell be killed
# outright, dbus-run-session gets SIGTERM (the orphan guard); its bus and the application get it
# in turn when it ends, and the keyring daemon ends with the bus.
launcher=()
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  launcher=(dbus-run-session "--dbus-daemon=$root/scripts/dbus_daemon_guarded.sh" -- bash scripts/with_keyring.sh)
fi
# In a process group of its own, so that all of it can be stopped; this shell waits for it and
# then stops the rest (the EXIT trap).
echo "Opening Kavro..."
setsid "${orphan_guard[@]}" "${launcher[@]}" "$app" "$@" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
if ((status > 128)); then
  echo "Kavro crashed (signal $(kill -l "$status" 2>/dev/null || echo $((status - 128))), exit status $status)." >&2
elif ((status != 0)); then
  echo "Kavro ended with exit status $status." >&2
fi
exit "$status"
