#!/usr/bin/env bash
# Measures the build of a commit as a second clone meets it:
#   - the clean build of a second clone with a warm compiler cache (a first clone is built before it,
#     so the cache holds what that commit compiles), in wall-clock seconds, and its step count;
#   - the objects rebuilt after touching core/base/empty_value.hpp and core/settings/program_settings.hpp
#     (the objects whose recorded dependencies name them);
#   - the number of test binaries and their size.
# Both clones are made in a temporary folder (removed at the end) from this checkout's repository.
#   scripts/measure_build.sh [<commit>]     (default HEAD; e.g. main for the figures before a change)
#   QUORVANE_JOBS=8 (the default) sets the build's jobs; QUORVANE_MEASURE_KEEP=1 keeps the clones.
set -euo pipefail
commit=${1:-HEAD}
jobs=${QUORVANE_JOBS:-8}
repo=$(cd "$(dirname "$0")/.." && pwd)
rev=$(git -C "$repo" rev-parse --verify "$commit^{commit}")
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-measure-XXXXXX")
if [ "${QUORVANE_MEASURE_KEEP:-0}" != 1 ]; then
  trap 'rm -rf "$work"' EXIT
fi

clone_and_configure() {
  local dir=$1
  git clone --quiet --no-checkout "$repo" "$dir"
  git -C "$dir" checkout --quiet --detach "$rev"
  cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$dir/configure.log" 2>&1
}

# The build's objects that ninja rebuilds after <header> is touched: those whose recorded
# dependencies name it. (A dry run cannot count them: the build's check of its source globs always
# asks for the build files to be remade first, which a dry run stops at.)
objects_after_touch() {
  local dir=$1 header=$2
  [ -f "$dir/$header" ] || { echo "n/a"; return; }
  ninja -C "$dir/build" -t deps | awk -v h="/$header" '
    /: #deps/ { obj = $1; sub(/:$/, "", obj) }
    /^    / { if (substr($1, length($1) - length(h) + 1) == h && !(obj in seen)) { seen[obj] = 1; n++ } }
    END { print n + 0 }'
}

echo "commit $(git -C "$repo" log -1 --format='%h %s' "$rev")"
echo "jobs $jobs; load before: $(uptime)"

# The first clone fills the compiler cache with this commit's objects.
clone_and_configure "$work/first"
start=$(date +%s)
cmake --build "$work/first/build" -j "$jobs" >"$work/first/build.log" 2>&1
echo "first clone's build: $(($(date +%s) - start)) s"

# The second clone, in another folder, is the one measured.
clone_and_configure "$work/second"
start=$(date +%s)
cmake --build "$work/second/build" -j "$jobs" >"$work/second/build.log" 2>&1
seconds=$(($(date +%s) - start))
echo "second clone's clean build with a warm cache: ${seconds} s ($(printf '%dm%02ds' $((seconds / 60)) $((seconds % 60)))) on $jobs jobs"
# The steps of the build, from ninja's last "[done/total]" line.
steps=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/second/build.log" | tail -n 1 | sed 's#.*/##; s#\]##')
echo "clean build steps: $steps"
echo "load after the build: $(uptime)"

list="$work/second/build/tests/test_binaries.txt"
if [ -f "$list" ]; then
  mapfile -t binaries < <(grep -v '^$' "$list")
else
  mapfile -t binaries < <(find "$work/second/build/tests" -type f -name 'test_*' -perm -u+x)
fi
bytes=$(du -cb "${binaries[@]}" | tail -n 1 | cut -f 1)
echo "test binaries: ${#binaries[@]}, $((bytes / 1000000)) MB"
echo "objects rebuilt after touching src/core/base/empty_value.hpp: $(objects_after_touch "$work/second" src/core/base/empty_value.hpp)"
echo "objects rebuilt after touching src/core/settings/program_settings.hpp: $(objects_after_touch "$work/second" src/core/settings/program_settings.hpp)"
