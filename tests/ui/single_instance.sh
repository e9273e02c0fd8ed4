#!/usr/bin/env bash
# Starts the program, then a second one on the same program directory: the second
# must end at once with status 0 and without a window, while the first keeps running.
set -u
program="$1"
home=$(mktemp -d)
trap 'kill "$first" 2>/dev/null; rm -rf "$home"' EXIT
"$program" --home "$home" z_exe.dia >/dev/null 2>&1 &
first=$!
# Wait until the first one holds its lock (it has written its parameter file).
for _ in $(seq 1 100); do
  [ -f "$home/~ionaras.~prm" ] && break
  sleep 0.1
done
sleep 0.5
kill -0 "$first" 2>/dev/null || { echo "the first instance did not keep running"; exit 1; }
start=$(date +%s%N)
timeout 20 "$program" --home "$home" z_exe.dia >"$home/second.out" 2>&1
status=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 0 ] || { echo "second instance ended with status $status"; cat "$home/second.out"; exit 1; }
[ "$elapsed" -lt 10000 ] || { echo "second instance took ${elapsed} ms"; exit 1; }
kill -0 "$first" 2>/dev/null || { echo "the first instance ended"; exit 1; }
echo "second instance ended silently after ${elapsed} ms"
exit 0
