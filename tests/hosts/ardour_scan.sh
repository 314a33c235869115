#!/usr/bin/env bash
# Ardour's VST3 scanner loads the bundle, instantiates the plug-in and writes what it learnt
# into its cache: the class id, names, categories, version, factory URL and e-mail, buses.
set -euo pipefail

bundle="$(realpath "$1")"
scanner=/usr/lib/ardour7/ardour-vst3-scanner

if [ ! -x "$scanner" ]; then
    echo "Ardour's VST3 scanner is not installed ($scanner); tools/common.sh installs it" >&2
    exit 1
fi

# The cache goes into a private home, never a user's.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

status=0
output="$(HOME="$home" XDG_CACHE_HOME="$home/.cache" LD_LIBRARY_PATH=/usr/lib/ardour7 \
          timeout 60 "$scanner" -f "$bundle" 2>&1)" || status=$?
echo "$output"

fail=0
if [ "$status" -ne 0 ]; then echo "FAIL: the scanner exited with $status" >&2; fail=1; fi
if grep -qiE '^\[(error|warning)\]' <<<"$output"; then echo "FAIL: the scanner reported a problem" >&2; fail=1; fi
if ! grep -q 'Found Plugin: Skelvane' <<<"$output"; then echo "FAIL: the scanner found no Skelvane" >&2; fail=1; fi

cache="$(find "$home" -name '*.v3i' | head -n 1)"
if [ -z "$cache" ]; then
    echo "FAIL: the scanner wrote no cache" >&2
    exit 1
fi
cat "$cache"

expect() {
    if ! grep -qF "$1" "$cache"; then echo "FAIL: the cache lacks $1" >&2; fail=1; fi
}
expect 'uid="ABCDEF019182FAEB4376726E52787461"'
expect 'name="Skelvane"'
expect 'vendor="Calvorin"'
expect 'category="Fx|Modulation"'
expect 'version="1.2.0"'
expect 'email=""'
expect 'n_inputs="2" n_outputs="2"'
expect 'n_aux_inputs="0" n_aux_outputs="0"'
expect 'n_midi_inputs="0" n_midi_outputs="0"'
if ! grep -qE 'url="https?://[^"]+"' "$cache"; then echo "FAIL: the cache has no factory URL" >&2; fail=1; fi
exit $fail
