#!/usr/bin/env bash
# Installs the Debian packages Quorvane needs to build, run and test; asks nothing and runs
# `apt-get update` only when a package is missing. Sourced by run.sh and test.sh.
QUORVANE_PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config
  qt6-base-dev libgl-dev
  libswe-dev swe-basic-data
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core tzdata
  libgif-dev poppler-utils clang-format
  libfftw3-dev libxlsxwriter-dev
)

quorvane_install_deps() {
  local missing=() p
  for p in "${QUORVANE_PACKAGES[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo -n"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

quorvane_jobs() {
  local n
  n=${QUORVANE_JOBS:-$(nproc 2>/dev/null || echo 4)}
  echo "$n"
}
