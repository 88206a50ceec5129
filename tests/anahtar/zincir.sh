#!/usr/bin/env bash
# The key store against a real Secret Service: a private D-Bus session with gnome-keyring's secret
# service, unlocked, in a temporary home, so no real keyring is touched. Prints "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
ev="$(mktemp -d)"
trap 'rm -rf "$ev"' EXIT
mkdir -m 700 "$ev/calisma"
export HOME="$ev" XDG_DATA_HOME="$ev/veri" XDG_RUNTIME_DIR="$ev/calisma" XDG_CONFIG_HOME="$ev/ayar"
unset DBUS_SESSION_BUS_ADDRESS
exec dbus-run-session -- sh -c '
  printf deneme | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
  exec ./node_modules/.bin/tsx tests/anahtar/zincir.ts
'
