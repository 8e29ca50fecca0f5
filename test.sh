#!/usr/bin/env bash
# Installs what is missing, builds Quorvane with its tests and runs every test.
#   ./test.sh                 all tests
#   ./test.sh -R Ini          only tests whose name matches (any ctest arguments)
# Without arguments every test binary is also run whole afterwards (scripts/run_whole_binaries.sh).
#   QUORVANE_SANITIZE=ON ./test.sh   the same under AddressSanitizer and UBSan (in build-asan/)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
quorvane_install_deps

build=build
type=Release
sanitize=${QUORVANE_SANITIZE:-OFF}
if [ "$sanitize" = ON ]; then
  build=build-asan
  type=RelWithDebInfo
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DQUORVANE_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" -j "$(quorvane_jobs)"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
(cd "$build" && ctest --output-on-failure -j "$(quorvane_jobs)" "$@")
if [ $# -eq 0 ]; then
  QUORVANE_JOBS=$(quorvane_jobs) scripts/run_whole_binaries.sh "$build"
fi
