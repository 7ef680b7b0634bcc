#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when
# any is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git ccache ninja-build
  libwxgtk3.2-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libopenal-dev libopenal1 libvorbis-dev libogg-dev
  libfreetype-dev libpng-dev libjpeg-dev zlib1g-dev fonts-dejavu-core libtinyobjloader-dev
  espeak-ng sox
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
else
  apt_get=(sudo apt-get)
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
