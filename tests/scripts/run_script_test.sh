#!/usr/bin/env bash
# scripts/run.sh with the back-end of this build and a stand-in for the application
# (stand_in_app.sh), each run on a port of the test's own:
# - a second run while the first one's window is open says to close that window, prints no
#   password, opens nothing and fails; a run while a back-end left running holds the port names
#   the process to stop;
# - however the application ends (closed, crashed, failed, Ctrl+C, the terminal closed), the
#   run's back-end and Xvfb display end with it and the port is free again; a crash or a failure
#   is reported with its exit status;
# - killed outright (kill -9), the run leaves nothing running: the application, its D-Bus
#   session and keyring daemon, the back-end and Xvfb all end;
# - a back-end that cannot start fails the run, which shows the end of the back-end's log.
# Every wait is on a condition, within the tests' patience (KAVRO_TEST_TIME_FACTOR).
# Usage: run_script_test.sh <checkout> <build folder> <deployment settings>
set -euo pipefail
root=$1
build=$2
settings=$3
here=$(cd "$(dirname "$0")" && pwd)
patience=$((60 * ${KAVRO_TEST_TIME_FACTOR:-1}))
work=$(mktemp -d)
runs=()
failures=0

finish() {
  # A run still going (after a failed check) is stopped as a user would: it stops its own.
  for pid in "${runs[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${runs[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# wait_until <command...>: true once the command succeeds, false after the patience.
wait_until() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

port_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# A port no one listens on, below the range the system hands out to outgoing connections.
free_port() {
  local port
  for _ in $(seq 200); do
    port=$((20000 + RANDOM % 12000))
    if ! port_answers "$port"; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

running() {
  kill -0 "$1" 2>/dev/null
}

# The processes (pids) whose environment holds KAVRO_RUN_MARK=<mark>: all that a run started.
marked() {
  local proc
  for proc in /proc/[0-9]*; do
    if tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qxF "KAVRO_RUN_MARK=$1"; then
      echo "${proc#/proc/}"
    fi
  done
}

nothing_marked() {
  [ -z "$(marked "$1")" ]
}

# The command lines of the processes marked so, one a line.
marked_commands() {
  marked "$1" | xargs -r -n1 sh -c 'tr "\0" " " </proc/$0/cmdline; echo'
}

demo_password=$(sed -n 's/.*"demoPassword": "\([^"]*\)".*/\1/p' "$settings")

# start_run <case> <port> <settings> [env options...]: starts the run script in the background
# (Ctrl+C reaches it as in a terminal); its pid in run_pid, its output in <case>/output.
start_run() {
  local dir=$work/$1 port=$2 run_settings=$3
  shift 3
  mkdir -p "$dir"
  mkfifo "$dir/orders"
  # A session bus (one that answers nothing will do), unless the case takes it away.
  local bus=("DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-bus}")
  [[ " $* " != *" -u DBUS_SESSION_BUS_ADDRESS "* ]] || bus=()
  env --default-signal=INT "$@" KAVRO_PORT="$port" KAVRO_SETTINGS="$run_settings" KAVRO_SKIP_BUILD=1 \
    KAVRO_BUILD_DIR="$build" KAVRO_APP="$here/stand_in_app.sh" "${bus[@]}" \
    bash "$root/scripts/run.sh" "$dir" >"$dir/output" 2>&1 &
  run_pid=$!
  runs+=("$run_pid")
}

# finish_run <pid>: waits for that run to end; its exit status in run_status.
finish_run() {
  run_status=timeout
  if wait_until eval "! running $1"; then
    run_status=0
    wait "$1" || run_status=$?
  fi
}

# Whether the run last finished ended with an error of its own.
failed_run() {
  [ "$run_status" != 0 ] && [ "$run_status" != timeout ]
}

opened_or_ended() {
  [ -e "$1/opened" ] || ! running "$2"
}

# until_opened <case> <run pid>: true once that run has opened the application; else the case
# fails, with the run's output shown.
until_opened() {
  local dir=$work/$1
  if wait_until opened_or_ended "$dir" "$2" && [ -e "$dir/opened" ]; then
    return 0
  fi
  fail "$1: the application was not opened"
  cat "$dir/output" >&2
  return 1
}

# --- Two runs in a row, then each way the application can end -------------------------------
# Settings of the test's own, so that the log and the mail land in its folder.
cp "$settings" "$work/deployment.json"

# way: how the application ends; status: the run's exit status then; display: "none" runs
# the script without a display (it starts Xvfb).
while read -r way status display; do
  echo "--- the application $way"
  case_dir=$work/$way
  port=$(free_port)
  if [ "$display" = none ]; then
    start_run "$way" "$port" "$work/deployment.json" -u DISPLAY -u WAYLAND_DISPLAY
  else
    start_run "$way" "$port" "$work/deployment.json"
  fi
  first=$run_pid
  until_opened "$way" "$first" || continue
  read -r app_pid app_display <"$case_dir/opened"
  grep -qF "Demo account: demo@kavro.test / $demo_password" "$case_dir/output" ||
    fail "$way: the demo password was not printed"
  port_answers "$port" || fail "$way: nothing answers on port $port while the application is open"
  if [ "$display" = none ]; then
    [[ "$app_display" == :[0-9]* ]] || fail "$way: the application got no Xvfb display ('$app_display')"
  fi

  if [ "$way" = closed ]; then
    echo "--- a second run while the first one is open"
    start_run second "$port" "$work/deployment.json"
    finish_run "$run_pid"
    output=$(cat "$work/second/output")
    failed_run || fail "the second run ended with status $run_status, not with an error"
    grep -q "Port $port is already taken" <<<"$output" || fail "the second run does not say the port is taken"
    grep -q "Close that Kavro window" <<<"$output" || fail "the second run does not say to close the open window"
    ! grep -q "kill [0-9]" <<<"$output" || fail "the second run says to kill the back-end of an open window"
    ! grep -q "Demo account" <<<"$output" || fail "the second run printed a password"
    [ ! -e "$work/second/opened" ] || fail "the second run opened the application"
    running "$app_pid" || fail "the second run ended the first one's application"
    port_answers "$port" || fail "the second run stopped the first one's back-end"
    [ "$failures" = 0 ] || echo "$output" >&2
  fi

  case $way in
    closed) echo 0 >"$case_dir/orders" ;;
    crashed) echo crash >"$case_dir/orders" ;;
    failed) echo 3 >"$case_dir/orders" ;;
    interrupted) kill -INT "$first" ;;
    hung-up) kill -HUP "$first" ;;
  esac
  finish_run "$first"
  [ "$run_status" = "$status" ] || fail "$way: the run ended with status $run_status, not $status"
  ! port_answers "$port" || fail "$way: port $port is still taken after the run"
  ! running "$app_pid" || fail "$way: the application is still running after the run"
  if [ "$display" = none ] && [ -e "/tmp/.X${app_display#:}-lock" ]; then
    fail "$way: the Xvfb display $app_display is still there after the run"
  fi
  grep -q "Stopping (SIGTERM)" "$work/backend.log" || fail "$way: the back-end was not stopped"
  case $way in
    crashed) grep -q "Kavro crashed (signal SEGV, exit status 139)" "$case_dir/output" ||
      fail "crashed: the run does not report the crash" ;;
    failed) grep -q "Kavro ended with exit status 3" "$case_dir/output" ||
      fail "failed: the run does not report the exit status" ;;
    *) ! grep -q "^Kavro crashed\|^Kavro ended" "$case_dir/output" || fail "$way: the run reports a failure" ;;
  esac
  [ "$failures" = 0 ] || cat "$case_dir/output" >&2
done <<'WAYS'
closed 0 none
crashed 139 shared
failed 3 shared
interrupted 130 shared
hung-up 129 shared
WAYS

# --- A back-end left running holds the port -----------------------------------------------------
echo "--- a back-end left running"
port=$(free_port)
mkdir -p "$work/left/mail"
"$build/backend/kavro_backend_server" --settings "$work/deployment.json" --port "$port" \
  --mail-dir "$work/left/mail" >"$work/left/backend.log" 2>&1 &
left=$!
if ! wait_until port_answers "$port"; then
  fail "the back-end left running did not start"
else
  start_run after-left "$port" "$work/deployment.json"
  finish_run "$run_pid"
  output=$(cat "$work/after-left/output")
  failed_run || fail "the run beside a back-end left running ended with status $run_status, not with an error"
  grep -q "kill $left" <<<"$output" || fail "the run does not name the back-end to stop (process $left)"
  ! grep -q "Close that Kavro window" <<<"$output" || fail "the run speaks of a window that is not open"
  [ ! -e "$work/after-left/opened" ] || fail "the run opened the application"
  [ "$failures" = 0 ] || echo "$output" >&2
fi
kill -TERM "$left" 2>/dev/null || true
wait "$left" 2>/dev/null || true

# --- The run killed outright ---------------------------------------------------------------------
# With no session bus, so that the run opens its own (D-Bus session and keyring daemon), and no
# display, so that it starts Xvfb.
echo "--- the run killed outright"
port=$(free_port)
start_run killed "$port" "$work/deployment.json" -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
  KAVRO_RUN_MARK="$work/killed"
killed=$run_pid
if until_opened killed "$killed"; then
  started=$(marked_commands "$work/killed")
  for program in kavro_backend_server Xvfb dbus-daemon gnome-keyring-daemon stand_in_app.sh; do
    grep -qF "$program" <<<"$started" || fail "killed: the run started no $program"
  done
  kill -KILL "$killed"
  wait "$killed" 2>/dev/null || true
  if ! wait_until nothing_marked "$work/killed"; then
    fail "killed: still running after the run was killed:"
    marked_commands "$work/killed" >&2
    # Not left behind by the test either.
    marked "$work/killed" | xargs -r kill -TERM 2>/dev/null || true
  fi
  wait_until eval "! port_answers $port" || fail "killed: port $port is still taken after the run was killed"
  [ "$failures" = 0 ] || cat "$work/killed/output" >&2
fi

# --- A back-end that cannot start ------------------------------------------------------------
echo "--- a back-end that cannot start"
mkdir -p "$work/broken"
echo '{}' >"$work/broken/deployment.json"
start_run broken "$(free_port)" "$work/broken/deployment.json"
finish_run "$run_pid"
output=$(cat "$work/broken/output")
failed_run || fail "the run ended with status $run_status, not with an error"
grep -q "could not start" <<<"$output" || fail "the run does not say that the back-end could not start"
grep -q "kavro_backend_server: " <<<"$output" || fail "the run does not show the back-end's log"
! grep -q "Demo account" <<<"$output" || fail "the run printed a password"
[ ! -e "$work/broken/opened" ] || fail "the application was opened"
[ "$failures" = 0 ] || echo "$output" >&2

if [ "$failures" != 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "every check passed"
