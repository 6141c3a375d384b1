#!/usr/bin/env bash
# server_load.sh sqlite|postgres [ARCADE_LOAD OPTIONS...]: one arcade-server of the release build on 127.0.0.1
# (the shipped password cost, no access log) on a fresh SQLite file or a throw-away PostgreSQL cluster, the load
# generator against it with the options given (--port and --database are filled in), then the server's peak
# memory. ARCADE_SERVER_ARGS adds server options; ARCADE_LOAD and ARCADE_SERVER name other builds, and
# ARCADE_LAUNCHER the emulator a cross build's programs run under (its words, split on spaces).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
storage=${1:-}
[ "$storage" = sqlite ] || [ "$storage" = postgres ] || { echo "usage: server_load.sh sqlite|postgres [OPTIONS...]" >&2; exit 2; }
shift
load=${ARCADE_LOAD:-$root/build/release/bench/arcade_load}
server=${ARCADE_SERVER:-$root/build/release/server/arcade-server}
[ -x "$load" ] && [ -x "$server" ] || { echo "server_load: build the release preset first" >&2; exit 1; }
# shellcheck disable=SC2206 # the emulator's words
launcher=(${ARCADE_LAUNCHER:-})
ulimit -n "$(ulimit -Hn)"

if [ "$storage" = postgres ] && [ -z "${BA_TEST_POSTGRES:-}" ]; then
  exec "$root/scripts/with-postgres" "$0" "$storage" "$@"
fi
dir=$(mktemp -d /tmp/ba-load.XXXXXX)
pid=""
stop() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap stop EXIT
if [ "$storage" = sqlite ]; then
  database=$dir/arcade.sqlite
else
  database="$BA_TEST_POSTGRES dbname=postgres"
fi
# shellcheck disable=SC2086 # the extra options are words
"${launcher[@]}" "$server" --assets "$root/assets" --database "$database" --listen 127.0.0.1:0 --quiet ${ARCADE_SERVER_ARGS:-} \
  2>"$dir/server.err" &
pid=$!
for _ in $(seq 1 100); do
  grep -q '^PORT ' "$dir/server.err" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { cat "$dir/server.err" >&2; exit 1; }
  sleep 0.1
done
port=$(sed -n 's/^PORT \([0-9]*\)/\1/p' "$dir/server.err")
# CPU seconds of a process and its children still running (PostgreSQL's backends under the postmaster).
cpu() {
  local total=0 p
  for p in "$@" $(pgrep -P "$1" 2>/dev/null || true); do
    [ -r "/proc/$p/stat" ] || continue
    total=$((total + $(awk '{ print $14 + $15 }' "/proc/$p/stat")))
  done
  echo "$total"
}
postmaster=""
if [ "$storage" = postgres ]; then
  socket_dir=$(sed -n 's/.*host=\([^ ]*\).*/\1/p' <<<"$BA_TEST_POSTGRES")
  postmaster=$(head -1 "$socket_dir/data/postmaster.pid" 2>/dev/null || true)
fi
tick=$(getconf CLK_TCK)
server_before=$(cpu "$pid")
database_before=$([ -n "$postmaster" ] && cpu "$postmaster" || echo 0)
status=0
time "${launcher[@]}" "$load" --port "$port" --database "$database" "$@" || status=$?
echo "server peak memory: $(sed -n 's/^VmHWM: *//p' "/proc/$pid/status")"
server_cpu=$((($(cpu "$pid") - server_before) / tick))
database_cpu=0
[ -z "$postmaster" ] || database_cpu=$((($(cpu "$postmaster") - database_before) / tick))
echo "CPU seconds during the run (setup included): server $server_cpu, database $database_cpu"
exit "$status"
