#!/usr/bin/env bash
# Installs the build dependencies, builds the release plug-in modules and installs them into
# the current user's plug-in folders (~/.vst3, ~/.clap).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages "${skelvane_packages[@]}"

build="$skelvane_root/build-release"
cmake -S "$skelvane_root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKELVANE_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(jobs)" --target skelvane_vst3

# Through sudo, the plug-ins belong in the invoking user's home, not root's.
user_home="$HOME"
if [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    user_home="$(getent passwd "$SUDO_USER" | cut -d: -f6)"
fi

vst3_bundle="$(find "$build" -type d -name Skelvane.vst3 -path '*VST3*' | head -n 1)"
mkdir -p "$user_home/.vst3"
rm -rf "$user_home/.vst3/Skelvane.vst3"
cp -r "$vst3_bundle" "$user_home/.vst3/"
if [ -n "${SUDO_USER:-}" ]; then chown -R "$SUDO_USER": "$user_home/.vst3"; fi
echo "Installed $user_home/.vst3/Skelvane.vst3"
