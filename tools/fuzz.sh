#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a fixed number of inputs,
# starting from its committed seed corpus:
#   bash tools/fuzz.sh [runs [target...]]   # default 100000 runs per target, every target
#   bash tools/fuzz.sh 1000000 presetfile hoststate
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs="${1:-100000}"
shift $(($# > 0 ? 1 : 0))
selected=("$@")
install_packages "${skelvane_packages[@]}" clang libclang-rt-14-dev

build="$skelvane_root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSKELVANE_BUILD_FUZZERS=ON -DSKELVANE_BUILD_TESTS=OFF -DSKELVANE_BUILD_TOOLS=OFF
if [ ${#selected[@]} -gt 0 ]; then
    cmake --build "$build" --parallel "$(jobs)" --target "${selected[@]/#/skelvane_fuzz_}"
else
    cmake --build "$build" --parallel "$(jobs)" --target skelvane_fuzzers
fi

export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$skelvane_root/tests/sanitizers/lsan.supp:${LSAN_OPTIONS:-}"
status=0

for fuzzer in "$build"/tests/fuzz/skelvane_fuzz_*; do
    name="${fuzzer##*/skelvane_fuzz_}"
    if [ ${#selected[@]} -gt 0 ] && [[ " ${selected[*]} " != *" $name "* ]]; then
        continue
    fi
    # Work on a copy so the committed seeds stay as they are.
    corpus="$(mktemp -d)"
    cp "$skelvane_root/tests/fuzz/corpus/$name"/* "$corpus/"
    echo "== $name: $runs runs"
    started=$SECONDS
    if "$fuzzer" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
           -artifact_prefix="$build/$name-" "$corpus" 2>"$build/$name.log"; then
        grep -E "stat::number_of_executed_units|stat::new_units_added|Done [0-9]+ runs" "$build/$name.log" || true
        echo "$name: $((SECONDS - started)) s"
    else
        echo "!! $name found a problem; see $build/$name.log"
        status=1
    fi
    rm -rf "$corpus"
done

exit $status
