#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them one after another for a fixed number of
# inputs each, starting from their committed seed corpora:
#   bash tools/fuzz.sh [runs] [target ...]   # default 100000 runs of every target
#   bash tools/fuzz.sh 1000000               # the depth run, before a release (not in CI)
#   bash tools/fuzz.sh 1000000 clapstate vst3state
# Each target runs at nice 10 and ends with a line of figures (inputs, seconds, findings). An input
# that breaks a promise is kept in build-fuzz/findings/<target>/; once mended, copy it into
# tests/fuzz/corpus/<target>/ so that every later run starts from it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs="${1:-100000}"
shift || true
install_packages "${skelvane_packages[@]}" clang libclang-rt-14-dev

build="$skelvane_root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSKELVANE_BUILD_FUZZERS=ON -DSKELVANE_BUILD_TESTS=OFF -DSKELVANE_BUILD_TOOLS=OFF
cmake --build "$build" --parallel "$(jobs)" --target skelvane_fuzzers

export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$skelvane_root/tests/sanitizers/lsan.supp:${LSAN_OPTIONS:-}"
status=0

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for fuzzer in "$build"/tests/fuzz/skelvane_fuzz_*; do targets+=("${fuzzer##*/skelvane_fuzz_}"); done
fi

for name in "${targets[@]}"; do
    fuzzer="$build/tests/fuzz/skelvane_fuzz_$name"
    findings="$build/findings/$name"
    mkdir -p "$findings"
    # Work on a copy so the committed seeds stay as they are.
    corpus="$(mktemp -d)"
    cp "$skelvane_root/tests/fuzz/corpus/$name"/* "$corpus/"
    echo "== $name: $runs runs"
    start=$(date +%s)
    # The first input of a target builds a processor (convolution engines under the sanitizers),
    # which on a busy machine takes longer than ten seconds and is no hang.
    if nice -n 10 "$fuzzer" -runs="$runs" -max_len=4096 -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
           -artifact_prefix="$findings/" "$corpus" 2>"$build/$name.log"; then
        result="no findings"
    else
        result="FINDING, see $build/$name.log and $findings/"
        status=1
    fi
    executed=$(grep -oE "stat::number_of_executed_units: *[0-9]+" "$build/$name.log" | grep -oE "[0-9]+$" || echo "?")
    echo "$name: $executed inputs in $(( $(date +%s) - start )) s, $result"
    rm -rf "$corpus"
done

exit $status
