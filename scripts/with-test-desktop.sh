#!/usr/bin/env bash
# Runs a command on a private test desktop and stops what it started afterwards, also when the
# command fails:
#   - an Xvfb server (1920x1080x24, -noreset) on a free display, exported as DISPLAY
#   - a PulseAudio daemon with a null sink (the default sink, whose monitor stands in for system
#     audio) and a null source, in a private XDG_RUNTIME_DIR, exported as PULSE_SERVER
#   - QT_QPA_PLATFORM=offscreen for view tests
#   - temporary HOME and XDG_* folders, so no test touches a real user's files
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 command [arguments...]" >&2
  exit 2
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/zividadaz-desktop-XXXXXX")
xvfb_pid=""
pulse_pid=""

cleanup() {
  local status=$?
  [[ -n "$pulse_pid" ]] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$root"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME="$root/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_VIDEOS_DIR="$HOME/Videos"
export XDG_RUNTIME_DIR="$root/runtime"
export TMPDIR="$root/tmp"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_VIDEOS_DIR" "$TMPDIR"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"

# Xvfb writes the display number it chose to the descriptor given by -displayfd.
display_file="$root/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$display_file" 2>"$root/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [[ -s "$display_file" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$root/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$display_file" ]] || { echo "Xvfb did not report a display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"

pulse_socket="$XDG_RUNTIME_DIR/pulse/native"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR/pulse"
cat >"$root/pulse.pa" <<PA
load-module module-native-protocol-unix socket=$pulse_socket auth-anonymous=1
load-module module-null-sink sink_name=zividadaz_null_sink sink_properties=device.description=Null-Sink
load-module module-null-source source_name=zividadaz_null_source
set-default-sink zividadaz_null_sink
set-default-source zividadaz_null_source
PA
pulseaudio -n -F "$root/pulse.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --disable-shm=yes --log-target=stderr 2>"$root/pulse.log" &
pulse_pid=$!
export PULSE_SERVER="unix:$pulse_socket"
for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$pulse_pid" 2>/dev/null || { cat "$root/pulse.log" >&2; echo "PulseAudio did not start" >&2; exit 1; }
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { cat "$root/pulse.log" >&2; echo "PulseAudio did not answer" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen

set +e
"$@"
status=$?
set -e
exit "$status"
