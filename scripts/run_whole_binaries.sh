#!/usr/bin/env bash
# Runs the test binaries of a build folder whole, as CI's second pass does (CTest runs each case in a
# process of its own): each binary (one per layer) with all its cases in one process, several
# processes at once, each with a fresh program folder ($QUORVANE_HOME) and runtime folder
# ($XDG_RUNTIME_DIR) of its own and the tests' font set, as under CTest. A case that runs the whole
# program runs as a child process of its own (tests/support/own_process.hpp).
# QUORVANE_WHOLE=folder runs the cases of each test folder (tests/core/time, tests/app/ui/options, ...)
# in a process of their own instead, in the order of the binary.
# Prints "N passed, N failed" and fails when any run fails; the output of a failed run is shown.
#   scripts/run_whole_binaries.sh <build-dir>
set -uo pipefail
build=${1:?usage: run_whole_binaries.sh <build-dir>}
build=$(cd "$build" && pwd) || exit 2
jobs=${QUORVANE_JOBS:-$(nproc 2>/dev/null || echo 4)}
whole=${QUORVANE_WHOLE:-layer}
fonts="$build/tests/fontconfig/fonts.conf"
[ -f "$fonts" ] || { echo "no $fonts: configure the build first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-whole-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT

# The binaries the build defines (one per layer), not whatever an older build left in the folder.
list="$build/tests/test_binaries.txt"
[ -f "$list" ] || { echo "no $list: configure the build first" >&2; exit 2; }
mapfile -t binaries < <(grep -v '^$' "$list" | sort)
[ ${#binaries[@]} -gt 0 ] || { echo "no test binaries in $list" >&2; exit 2; }
for binary in "${binaries[@]}"; do
  [ -x "$binary" ] || { echo "$binary is not built: build first" >&2; exit 2; }
done

# The runs: one line "<binary> <folder> <filter file>" per test folder of each binary (the folder of
# the source file of each case, from the binary's own list), or one per binary.
: >"$work/runs"
for binary in "${binaries[@]}"; do
  name=$(basename "$binary")
  if [ "$whole" = layer ]; then
    echo "$binary all -" >>"$work/runs"
    continue
  fi
  mkdir -p -m 700 "$work/list-$name"
  if ! (cd "$(dirname "$binary")" &&
        env QUORVANE_HOME="$work/list-$name" XDG_RUNTIME_DIR="$work/list-$name" FONTCONFIG_FILE="$fonts" \
          QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
          "$binary" --gtest_list_tests --gtest_output="json:$work/$name.json") >/dev/null 2>&1; then
    echo "FAILED $name: it does not list its cases" >>"$work/runs.failed"
    continue
  fi
  # "name" of a suite precedes its "testsuite" array; "name" of a case precedes its "file".
  sed 's#\\/#/#g' "$work/$name.json" | awk -v out="$work/$name" '
    /"name":/ { n = $0; sub(/^[^:]*: *"/, "", n); sub(/",?[ \t]*$/, "", n) }
    /"testsuite": \[/ { suite = n }
    /"file":/ { f = $0; sub(/^[^:]*: *"/, "", f); sub(/",?[ \t]*$/, "", f); sub(/\/[^\/]*$/, "", f)
                sub(/^.*\/tests\//, "", f); key = f; gsub(/\//, "_", key)
                if (!(key in seen)) { seen[key] = 1; print f > (out ".folders") }
                print suite "." n > (out "." key ".cases") }'
  while read -r folder; do
    key=${folder//\//_}
    echo "$binary $folder $work/$name.$key.cases" >>"$work/runs"
  done <"$work/$name.folders"
done

run_one() {
  local binary=$1 folder=$2 cases=$3 work=$QV_WORK fonts=$QV_FONTS name dir filter=()
  name="$(basename "$binary") ${folder}"
  dir=$(mktemp -d "$work/run.XXXXXX")
  mkdir -p -m 700 "$dir/home" "$dir/run"
  [ "$cases" != - ] && filter=("--gtest_filter=$(paste -sd: "$cases")")
  if (cd "$(dirname "$binary")" &&
      env QUORVANE_HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" FONTCONFIG_FILE="$fonts" \
        QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$binary" --gtest_brief=1 "${filter[@]}") >"$dir/log" 2>&1; then
    echo "passed $name"
  else
    echo "FAILED $name"
    grep -v '^This plugin does not support' "$dir/log" | sed 's/^/    /' | tail -n 60
  fi
}
export -f run_one
export QV_WORK="$work" QV_FONTS="$fonts"

xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$work/runs" >"$work/summary"
[ -f "$work/runs.failed" ] && cat "$work/runs.failed" >>"$work/summary"
grep -v '^passed ' "$work/summary"
passed=$(grep -c '^passed ' "$work/summary")
failed=$(grep -c '^FAILED ' "$work/summary")
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
