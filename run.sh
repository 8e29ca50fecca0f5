#!/usr/bin/env bash
# Installs what is missing, builds a release build of Quorvane and starts the workbench.
# Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
quorvane_install_deps
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build-release -j "$(quorvane_jobs)" --target quorvane
exec build-release/src/program/quorvane "$@"
