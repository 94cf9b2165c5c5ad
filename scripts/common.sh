# Shared by run.sh and test.sh: installs the Debian packages that are missing.
# shellcheck shell=bash

QUORVIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

BUILD_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libsqlite3-dev sqlite3 libcups2-dev
  fonts-liberation2 fonts-crosextra-caladea fonts-dejavu-core
)
TEST_PACKAGES=(poppler-utils cups printer-driver-cups-pdf)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_and_build <build dir> [extra cmake arguments...]
configure_and_build() {
  local dir=$1; shift
  cmake -S "$QUORVIN_ROOT" -B "$dir" "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
