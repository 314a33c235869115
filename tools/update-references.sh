#!/usr/bin/env bash
# Rewrites the committed reference pictures of the editor from today's renders, on purpose.
#
#   bash tools/update-references.sh [gtest filter]     (default: every test named *Screenshot*)
#
# Look at the new pictures (git diff --stat tests/references, and the files themselves) before
# committing them: a reference is only as good as the look it freezes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

filter="${1:-*Screenshot*}"
build="${SKELVANE_TEST_BUILD:-$skelvane_root/build-tests}"

install_packages "${skelvane_packages[@]}"
cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKELVANE_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(jobs)" --target skelvane_tests

start_display
SKELVANE_UPDATE_REFERENCES=1 "$build/tests/skelvane_tests" --gtest_filter="$filter"

echo
echo "Renders: $build/screenshots"
git -C "$skelvane_root" status --short tests/references
