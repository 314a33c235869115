#!/usr/bin/env bash
# Builds the whole suite with a sanitizer and runs it:
#   bash tools/sanitize.sh address   # AddressSanitizer + UndefinedBehaviorSanitizer
#   bash tools/sanitize.sh thread    # ThreadSanitizer
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

kind="${1:-}"
case "$kind" in
    address|thread) ;;
    *) echo "usage: bash tools/sanitize.sh address|thread" >&2; exit 2 ;;
esac

install_packages "${skelvane_packages[@]}"

build="$skelvane_root/build-$kind"
cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKELVANE_SANITIZER="$kind"
cmake --build "$build" --parallel "$(jobs)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$skelvane_root/tests/sanitizers/lsan.supp:${LSAN_OPTIONS:-}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$skelvane_root/tests/sanitizers/tsan.supp:${TSAN_OPTIONS:-}"

start_display
cd "$build"
ctest --output-on-failure --parallel "$(jobs)" --timeout 1800
