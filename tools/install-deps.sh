#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. As root (or with sudo) it runs
# apt-get; otherwise it prints the one line to run. With --content it also installs what the
# offline content generators use (tools/sound: numpy for Debian's /usr/bin/python3, sox, oggenc;
# tools/stages: Pillow for the contact sheets; tools/art: fontTools and hb-shape for the banner
# words of every language).
# With --web, what the browser build needs (./web.sh: emscripten, the tools that unpack and
# build the libraries' source packages, fonttools to cut the fonts, libthai's dictionary); with
# --web-test also Chromium for the browser tests (npm comes with the machine's Node.js).
set -euo pipefail
packages=(cmake g++ make pkg-config libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libsdl2-mixer-dev nlohmann-json3-dev libimgui-dev fonts-dejavu-core libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth libsqlite3-dev fonts-noto-core fonts-noto-cjk
          python3 clang libclang-rt-14-dev libthai-dev zlib1g-dev)
web=(emscripten cmake make gcc dpkg-dev xz-utils tcl python3 python3-fonttools libthai-data fonts-dejavu-core
     fonts-noto-core fonts-noto-cjk)
case "${1:-}" in
  --content) packages+=(python3 python3-numpy python3-pil sox vorbis-tools python3-fonttools libharfbuzz-bin) ;;
  --web) packages=("${web[@]}") ;;
  --web-test) packages=("${web[@]}" chromium) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Missing packages. Run as root:"
  echo "  apt-get install -y ${missing[*]}"
  exit 1
fi
