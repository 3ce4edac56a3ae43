#!/usr/bin/env bash
# Stands in for the application in the run script's test: it needs no display. Opened with a
# case folder, it writes "<its pid> <its DISPLAY>" to <folder>/opened, then waits for one order
# on the FIFO <folder>/orders: an exit status, or "crash" (it ends on SIGSEGV, as a crash does).
set -eu
dir=$1
echo "$$ ${DISPLAY:-}" >"$dir/opened.part"
mv "$dir/opened.part" "$dir/opened"
read -r order <"$dir/orders"
if [ "$order" = crash ]; then
  ulimit -c 0
  kill -SEGV $$
fi
exit "$order"
