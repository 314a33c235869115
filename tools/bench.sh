#!/usr/bin/env bash
# Builds and runs every benchmark in bench/, then prints the figures as tables with ratios to
# the peers measured in the same run:
#   bash tools/bench.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${skelvane_packages[@]}"

build="$skelvane_root/build-bench"
cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKELVANE_BUILD_BENCH=ON -DSKELVANE_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(jobs)" --target skelvane_bench skelvane-bench-summary

"$build/bench/skelvane_bench" --benchmark_out="$build/bench-results.json" --benchmark_out_format=json
"$build/tools/bench-summary/skelvane-bench-summary" "$build/bench-results.json"
