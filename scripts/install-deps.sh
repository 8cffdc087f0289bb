#!/usr/bin/env bash
# Installs the Debian packages that building (and, with --test, testing) the
# game needs, and does nothing quickly when they are all there.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libvorbis-dev libgtk-3-dev libpng-dev)
if [[ "${1:-}" == "--test" ]]; then
  # Mesa's OpenGL for X: the plain start under Xvfb meets the same CPU
  # rasteriser as a machine without a graphics card does.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
             openbox wmctrl python3-pil clang libclang-rt-dev libgl1-mesa-dri libglx-mesa0)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
