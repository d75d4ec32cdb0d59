#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest.
#   scripts/test.sh              the normal build (optimised, assertions on)
#   scripts/test.sh --sanitize   the address and undefined-behaviour build
#   scripts/test.sh --all        both, one after the other
# Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# shellcheck source=scripts/deps.sh
source scripts/deps.sh

mode=normal
for arg in "$@"; do
  case "$arg" in
    --sanitize) mode=sanitize ;;
    --all) mode=all ;;
    *) echo "usage: scripts/test.sh [--sanitize|--all]" >&2; exit 2 ;;
  esac
done

farm_install_missing
farm_ensure_german_locale

export QT_QPA_PLATFORM=offscreen
export LC_ALL=C
jobs="$(farm_jobs)"

run_suite() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 900)
}

if [ "$mode" = normal ] || [ "$mode" = all ]; then
  # Optimised, but with assertions (table bounds) left on.
  run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" -DFARM_BUILD_BENCH=ON
fi
if [ "$mode" = sanitize ] || [ "$mode" = all ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DFARM_SANITIZE=ON -DFARM_BUILD_BENCH=OFF
fi
