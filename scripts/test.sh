#!/usr/bin/env bash
# Installs what is missing, builds Quorvin with its tests and runs every test on the offscreen
# platform. --sanitize builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "$0")/common.sh"

dir="$QUORVIN_ROOT/build-test"
args=()
case "${1:-}" in
  "") ;;
  --sanitize) dir="$QUORVIN_ROOT/build-asan"; args+=(-DQUORVIN_SANITIZE=ON) ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build "$dir" "${args[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$QUORVIN_ROOT/scripts/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
cd "$dir"
ctest --output-on-failure --parallel "$(nproc)"
