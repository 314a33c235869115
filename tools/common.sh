# Shared by tools/install.sh and tools/test.sh: packages and the build.

skelvane_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build and test dependencies, all from Debian 12.
skelvane_packages=(
    build-essential cmake pkg-config ccache
    juce-modules-source juce-tools
    libfftw3-dev fonts-font-awesome
    libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxtst-dev
    # The asset generator encodes its pictures with them.
    libpng-dev zlib1g-dev
    # Documents from outside (presets, settings, host states) are parsed with it.
    libexpat1-dev
    xvfb xauth
    # The editor renders are compared with committed pictures: the same fonts everywhere.
    fonts-dejavu-core
    # The standalone application's audio (ALSA, JACK).
    libasound2-dev libjack-jackd2-dev
    # Real hosts whose scanners the tests run on the built modules, and the LV2 tools.
    qtractor ardour lilv-utils
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

jobs() {
    nproc 2>/dev/null || echo 2
}

# Starts a private virtual display for the editor tests unless one is given.
start_display() {
    if [ -n "${DISPLAY:-}" ]; then return; fi
    local display_number=99
    while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
    Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    skelvane_xvfb_pid=$!
    export DISPLAY=":$display_number"
    trap 'kill "$skelvane_xvfb_pid" 2>/dev/null || true' EXIT
    sleep 1
}
