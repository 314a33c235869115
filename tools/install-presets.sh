#!/usr/bin/env bash
# Copies the factory presets (resources/Presets) into ~/.Calvorin/Skelvane/Presets of whoever
# runs it, creating the folder. A file the user already has there is never replaced, whatever it
# holds: presets are the user's to edit, and a later install must not undo that.
#
#   bash tools/install-presets.sh
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/resources/Presets"
target_dir="$HOME/.Calvorin/Skelvane/Presets"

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
