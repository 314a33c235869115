#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the whole test suite under a virtual
# X display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${skelvane_packages[@]}"

build="${SKELVANE_TEST_BUILD:-$skelvane_root/build-tests}"
cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKELVANE_BUILD_TESTS=ON
cmake --build "$build" --parallel "$(jobs)"

# Editor tests need a display; start a private one unless one is given.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
    display_number=99
    while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
    Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display_number"
    sleep 1
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

cd "$build"
ctest --output-on-failure --parallel "$(jobs)" --timeout 600
