#!/usr/bin/env bash
# Copies the factory presets (resources/Presets) into ~/.Calvorin/Skelvane/Presets of whoever
# runs it, creating the folder, and writes the default settings file beside it when there is
# none, so that the plug-in's first start opens on the pedal rather than on the page that asks for
# the data folder. A file the user already has there is never replaced, whatever it holds:
# presets and settings are the user's to edit, and a later install must not undo that.
#
#   bash tools/install-presets.sh
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/resources/Presets"
data_dir="$HOME/.Calvorin/Skelvane"
target_dir="$data_dir/Presets"

mkdir -p "$target_dir"

copied=0
kept=0
while IFS= read -r -d '' preset; do
    relative="${preset#"$source_dir"/}"
    destination="$target_dir/$relative"
    mkdir -p "$(dirname "$destination")"

    # A dangling link counts as the user's file too.
    if [ -e "$destination" ] || [ -L "$destination" ]; then
        kept=$((kept + 1))
        continue
    fi

    cp -- "$preset" "$destination"
    copied=$((copied + 1))
done < <(find "$source_dir" -type f -name '*.pst' -print0 | sort -z)

echo "Factory presets: $copied copied into $target_dir, $kept already there kept as they were"

# The plug-in's defaults, byte for byte as it writes them itself (CR LF line ends).
settings="$data_dir/settings.prefs"
if [ ! -e "$settings" ] && [ ! -L "$settings" ]; then
    printf '%s\r\n\r\n%s\r\n%s\r\n' \
        '<?xml version="1.0" encoding="UTF-8"?>' \
        '<Skelvane_SETTINGS HELP_ENABLED="1" UI_SIZE="2" TUT_DARK="0" SUEA="0" SUMD="0" SUHD="0"' \
        '                   SUEV="0"/>' > "$settings"
    echo "Default settings written to $settings"
fi
