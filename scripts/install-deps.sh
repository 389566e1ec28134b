#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the application need.
# Idempotent: asks apt only for what is missing, after a single `apt-get update`.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # JSON, text segmentation, hashing
  nlohmann-json3-dev libicu-dev libssl-dev
  # media
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libavfilter-dev libavdevice-dev ffmpeg
  # drawing and text
  libcairo2-dev libpango1.0-dev fonts-inter fonts-dejavu-core
  # desktop: X11 through XCB, PulseAudio
  libxcb1-dev libxcb-shm0-dev libxcb-xfixes0-dev libxcb-randr0-dev libxcb-composite0-dev
  libxcb-xinput-dev libxcb-xtest0-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
  libpulse-dev
  # Qt 6 and every QML module the app imports
  qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtqml-workerscript
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  # the desktop entry's check at install
  desktop-file-utils
  # test desktop, and a German locale for the tests that prove texts ignore the C locale
  locales xvfb xauth xdotool pulseaudio pulseaudio-utils
  # a private bus for the fake logind of the runtime guard's tests
  dbus-daemon
)

# `--bench` adds what only the benchmarks compare against: melt's affine zoom for the export bench.
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(melt)
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  ensure_test_locale
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
ensure_test_locale
