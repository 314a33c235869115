#!/usr/bin/env bash
# Qtractor's own plug-in scanner loads the CLAP module and reports what it found: the plug-in's
# name, 2:2 audio, no MIDI, eleven parameters, an editor (GUI) and a saved state (EXT).
set -euo pipefail

clap="$(realpath "$1")"
scanner=/usr/lib/x86_64-linux-gnu/qtractor/qtractor_plugin_scan

if [ ! -x "$scanner" ]; then
    echo "Qtractor's scanner is not installed ($scanner); tools/common.sh installs it" >&2
    exit 1
fi

# The scanner needs no display; keep it away from a user's settings.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

output="$(echo "CLAP:$clap" | HOME="$home" timeout 60 "$scanner" 2>&1)"
echo "$output"

line="$(grep '^CLAP|' <<<"$output" || true)"
if [ "$(grep -c '^CLAP|' <<<"$output")" -ne 1 ]; then
    echo "FAIL: expected exactly one CLAP plug-in line" >&2
    exit 1
fi

IFS='|' read -r kind name audio midi controls flags path _ <<<"$line"
fail=0
check() {
    if [ "$2" != "$3" ]; then echo "FAIL: $1 is '$2', expected '$3'" >&2; fail=1; fi
}
check "name" "$name" "Skelvane"
check "audio ins:outs" "$audio" "2:2"
check "MIDI ins:outs" "$midi" "0:0"
check "parameters in:out" "$controls" "11:0"
check "module path" "$path" "$clap"
for flag in GUI EXT; do
    if ! grep -qw "$flag" <<<"${flags//,/ }"; then echo "FAIL: flag $flag missing in '$flags'" >&2; fail=1; fi
done
exit $fail
