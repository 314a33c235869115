#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite under a virtual
# X display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${skelvane_packages[@]}"

build="${SKELVANE_TEST_BUILD:-$skelvane_root/build-tests}"
cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKELVANE_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(jobs)"

# Editor tests need a display.
start_display

cd "$build"
ctest --output-on-failure --parallel "$(jobs)" --timeout 600
