#!/usr/bin/env bash
# Installs the Debian packages the build needs (and xvfb, for a virtual display), and says which ones
# it installs.
# Usage: scripts/install-deps.sh [extra packages...]
set -euo pipefail

packages=(g++ cmake ninja-build ccache pkg-config clang-format git libgtest-dev libgmock-dev libbenchmark-dev libspdlog-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core clang libclang-rt-14-dev libpugixml-dev
    libsigc++-3.0-dev xvfb xauth
    # The install check validates the desktop entry and the AppStream metadata.
    desktop-file-utils appstream "$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "All needed Debian packages are installed."
    exit 0
fi

echo "Installing Debian packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
