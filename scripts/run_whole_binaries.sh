#!/usr/bin/env bash
# Runs every test binary of a build folder whole (all its cases in one process, as CI's second pass
# does; CTest runs each case in a process of its own), several binaries at once. Each binary gets a
# fresh program folder ($QUORVANE_HOME) and runtime folder ($XDG_RUNTIME_DIR) of its own and
# the tests' font set, as under CTest. Prints "N passed, N failed" and fails when any binary fails;
# the output of a failed binary is shown.
#   scripts/run_whole_binaries.sh <build-dir>
set -uo pipefail
build=${1:?usage: run_whole_binaries.sh <build-dir>}
build=$(cd "$build" && pwd) || exit 2
jobs=${QUORVANE_JOBS:-$(nproc 2>/dev/null || echo 4)}
fonts="$build/tests/fontconfig/fonts.conf"
[ -f "$fonts" ] || { echo "no $fonts: configure the build first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-whole-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT

mapfile -t binaries < <(find "$build/tests" -type f -name 'test_*' -perm -u+x | sort)
[ ${#binaries[@]} -gt 0 ] || { echo "no test binaries under $build/tests" >&2; exit 2; }

run_one() {
  local binary=$1 work=$2 fonts=$3 name dir
  name=$(basename "$binary")
  dir=$(mktemp -d "$work/$name.XXXXXX")
  mkdir -p -m 700 "$dir/home" "$dir/run"
  if (cd "$(dirname "$binary")" &&
      env QUORVANE_HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" FONTCONFIG_FILE="$fonts" \
        QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$binary" --gtest_brief=1) >"$dir/log" 2>&1; then
    echo "passed $name"
  else
    echo "FAILED $name"
    grep -v '^This plugin does not support' "$dir/log" | sed 's/^/    /' | tail -n 60
  fi
}
export -f run_one

printf '%s\n' "${binaries[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$work" "$fonts" >"$work/summary"
grep -v '^passed ' "$work/summary"
passed=$(grep -c '^passed ' "$work/summary")
failed=$(grep -c '^FAILED ' "$work/summary")
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
