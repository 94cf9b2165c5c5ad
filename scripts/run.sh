#!/usr/bin/env bash
# Installs what is missing, builds Quorvin and starts it.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_missing "${BUILD_PACKAGES[@]}"
configure_and_build "$QUORVIN_ROOT/build" -DQUORVIN_TESTS=OFF -DQUORVIN_BENCH=OFF

# The build places Quorvin.xml beside the executable when none is there; make sure of it here too.
[ -f "$QUORVIN_ROOT/build/Quorvin.xml" ] || cp "$QUORVIN_ROOT/resources/Quorvin.xml" "$QUORVIN_ROOT/build/"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Quorvin needs a graphical display (DISPLAY or WAYLAND_DISPLAY is not set); it was built in $QUORVIN_ROOT/build but not started." >&2
  exit 1
fi
exec "$QUORVIN_ROOT/build/Quorvin"
