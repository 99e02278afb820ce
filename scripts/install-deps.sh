#!/usr/bin/env bash
# Installs the Debian packages Kestro needs to build, run and test.
# Idempotent: only missing packages are installed, and the package lists are
# refreshed at most once per run.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libsqlite3-dev libqt6opengl6-dev qt6-svg-dev
  qt6-multimedia-dev gstreamer1.0-libav gstreamer1.0-plugins-good
  qcoro-qt6-dev
  python3-dev yt-dlp
  ffmpeg libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  dbus dbus-x11 xvfb xauth xclip xdotool
  curl
  clang-format clang-tidy
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
