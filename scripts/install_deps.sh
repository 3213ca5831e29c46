#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail

packages=(g++ cmake ninja-build ccache pkg-config
          qt6-base-dev qt6-multimedia-dev libgl-dev
          libsqlite3-dev libicu-dev libgtest-dev libbenchmark-dev libfreetype-dev
          fonts-wqy-microhei)
for option in "$@"; do
  case "$option" in
    --display) packages+=(xvfb xauth) ;;
    # The fuzz targets: clang, and libFuzzer with the sanitizer runtimes (a package of its own).
    --fuzz) packages+=(clang libclang-rt-dev) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
