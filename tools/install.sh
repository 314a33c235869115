#!/usr/bin/env bash
# Installs the build dependencies, builds the release plug-in modules, the standalone
# application and the offline renderer, installs the modules into the current user's plug-in
# folders (~/.vst3, ~/.clap, ~/.lv2) and the application into ~/.local/bin, copies the factory
# presets into ~/.Calvorin/Skelvane/Presets (keeping any file already there) and renders the
# demo phrase through the three installed modules.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${skelvane_packages[@]}"

build="$skelvane_root/build-release"
cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKELVANE_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(jobs)" --target skelvane_vst3 skelvane_clap skelvane_lv2 skelvane_standalone skelvane-render

# Through sudo, the plug-ins belong in the invoking user's home, not root's.
user_home="$HOME"
if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    user_home="$(getent passwd "$SUDO_USER" | cut -d: -f6)"
fi

give_to_user() {
    if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then chown -R "$SUDO_USER": "$@"; fi
}

artefacts="$build/formats/skelvane_artefacts/Release"

mkdir -p "$user_home/.vst3"
rm -rf "$user_home/.vst3/Skelvane.vst3"
cp -r "$artefacts/VST3/Skelvane.vst3" "$user_home/.vst3/"
give_to_user "$user_home/.vst3"
echo "Installed $user_home/.vst3/Skelvane.vst3"

mkdir -p "$user_home/.clap"
install -m 755 "$artefacts/CLAP/Skelvane.clap" "$user_home/.clap/Skelvane.clap"
give_to_user "$user_home/.clap"
echo "Installed $user_home/.clap/Skelvane.clap"

mkdir -p "$user_home/.lv2"
rm -rf "$user_home/.lv2/Skelvane.lv2"
cp -r "$artefacts/LV2/Skelvane.lv2" "$user_home/.lv2/"
give_to_user "$user_home/.lv2"
echo "Installed $user_home/.lv2/Skelvane.lv2"

mkdir -p "$user_home/.local/bin"
install -m 755 "$artefacts/Standalone/Skelvane" "$user_home/.local/bin/Skelvane"
give_to_user "$user_home/.local/bin/Skelvane"
echo "Installed $user_home/.local/bin/Skelvane (the standalone application)"

# The presets are copied by the user themselves, so that everything created in their home is
# theirs and nothing is written through their links with root's rights.
if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    sudo -u "$SUDO_USER" env HOME="$user_home" bash "$skelvane_root/tools/install-presets.sh"
else
    bash "$skelvane_root/tools/install-presets.sh"
fi

# The demo goes through the installed modules, as a host would load them. The plug-in reads its
# per-user settings at start; a scratch home keeps this run away from the user's own.
demo="$build/demo"
mkdir -p "$demo"
scratch_home="$(mktemp -d)"
trap 'rm -rf "$scratch_home"' EXIT

renderer="$build/tools/skelvane-render/skelvane-render"
"$renderer" --write-demo "$demo/demo-dry.wav" --force

for module in "$user_home/.vst3/Skelvane.vst3" "$user_home/.clap/Skelvane.clap" "$user_home/.lv2/Skelvane.lv2"; do
    format="${module##*.}"
    HOME="$scratch_home" "$renderer" "$module" --demo --force \
        -o "$demo/demo-$format.wav" --plot "$demo/demo-$format.png" \
        DEPTH=70 SPEED=6 LFOT=Sine --tempo 100
    HOME="$scratch_home" "$renderer" "$module" --demo --force \
        -o "$demo/demo-spring-$format.wav" --plot "$demo/demo-spring-$format.png" \
        DEPTH=60 SPEED=5 LFOT=Sine SPRING=ON MIX=40 TONE=40
done

echo
echo "Demo phrase rendered through the installed modules, dry and with the spring:"
ls -1 "$demo"/demo-*.wav "$demo"/demo-*.png | sed 's/^/  /'
echo "Try your own render on the dry phrase: $demo/demo-dry.wav"
echo "Render your own: $build/tools/skelvane-render/skelvane-render --help"
