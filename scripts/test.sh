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
# A print service of the run's own for the printing test; without one that test says so and is
# skipped.
printservice=$(mktemp -d /tmp/quorvin-cups.XXXXXX)
trap '"$QUORVIN_ROOT/scripts/printservice.sh" stop "$printservice" || true' EXIT
if settings=$("$QUORVIN_ROOT/scripts/printservice.sh" start "$printservice"); then
  while IFS= read -r line; do export "${line?}"; done <<<"$settings"
fi

cd "$dir"
ctest --output-on-failure --parallel "$(nproc)"
