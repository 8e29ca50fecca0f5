#!/usr/bin/env bash
# Starts the program on a fresh program folder and checks that it fills the folder with its defaults
# and is still running afterwards, then closes it. Usage: stays_up.sh <quorvane executable>
set -u
exe=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
QUORVANE_HOME="$home/quorvane" QT_QPA_PLATFORM=offscreen "$exe" &
pid=$!
# Wait (as long as it takes, up to two minutes) for the defaults to arrive.
for _ in $(seq 1200); do
  [ -f "$home/quorvane/README.txt" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "quorvane ended during its start (exit code $?)"
    exit 1
  fi
  sleep 0.1
done
if [ ! -f "$home/quorvane/README.txt" ]; then
  kill "$pid"
  echo "quorvane did not fill its program folder"
  exit 1
fi
# The main window comes next; the program must still be there after it.
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "quorvane ended after its start (exit code $?)"
  exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null
echo "quorvane stayed up until closed"
