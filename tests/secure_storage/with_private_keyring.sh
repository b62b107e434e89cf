#!/bin/sh
# Runs a command on a private session bus with an unlocked GNOME Keyring of its own, in a throw-away
# home, so a test meets a real secret service without touching the user's.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -m 700 "$dir/run"
export HOME="$dir" XDG_DATA_HOME="$dir/share" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config"
exec dbus-run-session -- sh -c '
  printf "%s" "test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' sh "$@"
