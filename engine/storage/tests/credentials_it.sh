#!/bin/sh
# Runs the credential integration test against a throwaway, unlocked keyring on a private session bus, with a
# temporary HOME so nothing touches the user's own keyrings. Usage: credentials_it.sh <engine_credentials_it>
set -eu
exe="$1"
root=$(mktemp -d "${TMPDIR:-/tmp}/ba-credentials.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/data" "$root/cache"
mkdir -m 0700 "$root/runtime"
export HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime"
unset DBUS_SESSION_BUS_ADDRESS BA_CREDENTIALS
dbus-run-session -- sh -c '
    printf %s pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    "$1" store && "$1" lookup' sh "$exe"
