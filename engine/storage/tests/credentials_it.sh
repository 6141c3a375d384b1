#!/bin/sh
# Runs the credential integration test against a throwaway, unlocked keyring on a private session bus, with a
# temporary HOME so nothing touches the user's own keyrings. Usage: credentials_it.sh [EMULATOR...] <engine_credentials_it>
# (a cross build names its emulator first; the test then runs through it).
set -eu
root=$(mktemp -d "${TMPDIR:-/tmp}/ba-credentials.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/data" "$root/cache"
mkdir -m 0700 "$root/runtime"
export HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime"
unset DBUS_SESSION_BUS_ADDRESS BA_CREDENTIALS
dbus-run-session -- sh -c '
    printf %s pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    "$@" store && "$@" lookup' sh "$@"
