#!/usr/bin/env bash
# Installs the Debian packages Zividadaz needs:
#   install-deps.sh           what the application needs to build and run (`make run`)
#   install-deps.sh --test    and what the tests and benchmarks need besides (`make test`)
#   install-deps.sh --bench   and what only the benchmarks compare against (`make bench`)
# Idempotent: asks apt only for what is missing, after a single `apt-get update`.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config lld
  # JSON, text segmentation, hashing
  nlohmann-json3-dev libicu-dev libssl-dev
  # media
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libavfilter-dev libavdevice-dev
  # a PNG's image data checked against its header
  zlib1g-dev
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
  # the desktop's own file dialogs (GTK's, or the desktop portal's) instead of Qt's widget dialog
  qt6-gtk-platformtheme qt6-xdgdesktopportal-platformtheme
  # the desktop entry's check at install
  desktop-file-utils
)

test_packages=(
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # ffprobe and ffmpeg check and make the tests' media
  ffmpeg
  # the test desktop (an X server, a sound server, injected input, a window manager for the
  # tests of maximised windows and window frames, a tray host for the tray icon's tests), and a
  # German locale for the tests that prove texts ignore the C locale
  locales xvfb xauth xdotool pulseaudio pulseaudio-utils openbox trayer
  # a private bus for the fake logind of the runtime guard's tests
  dbus-daemon
)

script_options="$*"
with_tests=false
for option in "$@"; do
  case "$option" in
    --test) with_tests=true ;;
    # What only the benchmarks compare against: melt's affine zoom for the export bench.
    --bench) with_tests=true; packages+=(melt) ;;
    *) echo "install-deps: unknown option $option (--test, --bench)" >&2; exit 2 ;;
  esac
done
if [[ "$with_tests" == true ]]; then
  packages+=("${test_packages[@]}")
fi

# Said instead of a bare "command not found": what to do, and the packages in one line.
cannot_install() {
  echo "install-deps: $1" >&2
  echo "install-deps: the packages (Debian 12 names): ${packages[*]}" >&2
  exit 1
}

if ! command -v dpkg-query > /dev/null || ! command -v apt-get > /dev/null; then
  cannot_install "this system has no apt; install these packages, or their equivalents, with its package manager and run make again."
fi

# Runs a command as root: directly, or through sudo. The advice names adduser by its full path:
# `su -c` keeps the caller's PATH, which has no /usr/sbin on Debian.
as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo > /dev/null; then
    sudo "$@"
  else
    cannot_install "sudo is missing: run this script as root (su -c 'bash scripts/install-deps.sh${script_options:+ $script_options}'), or install sudo and add yourself to its group (su -c 'apt install sudo && /usr/sbin/adduser $(id -un) sudo', then log in again)."
  fi
}

ensure_test_locale() {
  [[ "$with_tests" == true ]] || return 0
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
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
as_root apt-get update -q
as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
ensure_test_locale
