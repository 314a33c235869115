#!/usr/bin/env bash
# The modules a host loads carry no plug-in host and no modal loop: their symbol tables show
# none of the framework's VST3 or LV2 hosting classes, nor any of the calls that wait in a modal
# loop. A program built with both (the renderer) must show them, or the names looked for are
# stale and the check proves nothing.
#
#   shipped_modules_check.sh --control PROGRAM MODULE...
set -euo pipefail

forbidden=(
    'juce::VST3PluginFormat::'
    'juce::LV2PluginFormat::'
    'juce::MessageManager::runDispatchLoopUntil('
    'juce::Component::runModalLoop('
    'juce::ModalComponentManager::runEventLoopForCurrentComponent('
)

if [ "${1:-}" != --control ] || [ $# -lt 3 ]; then
    echo "usage: $0 --control PROGRAM MODULE..." >&2
    exit 2
fi
control="$2"
shift 2

symbols() {
    local listing
    listing="$(nm -C "$1")"
    if ! grep -q 'juce::' <<<"$listing"; then
        echo "$1: no symbol table to read (stripped?)" >&2
        exit 1
    fi
    printf '%s\n' "$listing"
}

control_symbols="$(symbols "$control")"
for name in 'juce::VST3PluginFormat::' 'juce::LV2PluginFormat::' 'juce::MessageManager::runDispatchLoopUntil('; do
    if ! grep -qF -- "$name" <<<"$control_symbols"; then
        echo "$control: no $name, so its absence elsewhere would prove nothing" >&2
        exit 1
    fi
done

status=0
for module in "$@"; do
    module_symbols="$(symbols "$module")"
    for name in "${forbidden[@]}"; do
        if grep -F -- "$name" <<<"$module_symbols" | head -3 | sed "s|^|$module: |" | grep .; then
            status=1
        fi
    done
done

if [ "$status" -eq 0 ]; then
    echo "no hosting code and no modal loops in: $*"
fi
exit "$status"
