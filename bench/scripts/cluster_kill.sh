#!/usr/bin/env bash
# cluster_kill.sh [PLAYERS] [SECONDS]: the paced load (default 1,000 players for 30 s) through scripts/run-cluster 3,
# with one of the three servers killed with SIGKILL a third of the way into the measured time. The players send
# what lost its answer again with the same key; the load generator's exit status says whether every balance
# stayed exact and the database audit is clean (no purchase lost or doubled).
# ARCADE_LOAD names the load generator (default: the release build's); ARCADE_LOAD_ARGS adds options to it
# ("--closed" keeps requests in flight on every server at the moment of the kill).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${1:-}" = --inside ]; then
  players=$2 seconds=$3 ramp=$4
  out=$(mktemp /tmp/ba-cluster-kill.XXXXXX)
  # shellcheck disable=SC2086 # the extra options are words
  "$ARCADE_LOAD" --port "$ARCADE_CLUSTER_PORT" --database "$ARCADE_CLUSTER_DATABASE" --players "$players" \
    --seconds "$seconds" --ramp "$ramp" --retry-seconds 20 ${ARCADE_LOAD_ARGS:-} >"$out" 2>&1 &
  load=$!
  # The accounts are made first; the clock of the run starts after that.
  while kill -0 "$load" 2>/dev/null && ! grep -q '^setup:' "$out"; do sleep 0.2; done
  sleep "$(awk -v r="$ramp" -v s="$seconds" 'BEGIN { print r + s / 3 }')"
  read -r -a servers <<<"$ARCADE_CLUSTER_SERVERS"
  victim=${servers[1]%%:*}
  if ! kill -0 "$load" 2>/dev/null; then
    cat "$out"
    echo "cluster_kill: the load ended before the kill" >&2
    exit 1
  fi
  kill -KILL "$victim"
  echo "cluster_kill: killed server ${servers[1]} with SIGKILL at $(date -u +%T)"
  status=0
  wait "$load" || status=$?
  cat "$out"
  echo "cluster_kill: the balancer's view:"
  grep -E '^<[0-9]>Server .* is (DOWN|UP)' "$ARCADE_CLUSTER_DIR/haproxy.log" || echo "(no server state change logged)"
  # Requests the balancer sent again to another server, and answers it lost, from its CSV counters.
  curl -s --max-time 2 "http://127.0.0.1:$((ARCADE_CLUSTER_PORT + 1))/stats;csv" | awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
    $1 == "servers" { printf "  %s: %s requests, %s retried, %s redispatched, %s failed answers\n", $2,
                      $col["stot"], $col["wretr"], $col["wredis"], $col["eresp"] }'
  rm -f "$out"
  echo "cluster_kill: load generator exit status $status ($([ $status -eq 0 ] && echo clean || echo FAULTY))"
  exit "$status"
fi
players=${1:-1000}
seconds=${2:-30}
ramp=5
export ARCADE_LOAD=${ARCADE_LOAD:-$root/build/release/bench/arcade_load}
[ -x "$ARCADE_LOAD" ] || { echo "cluster_kill: build the release preset first ($ARCADE_LOAD)" >&2; exit 1; }
exec "$root/scripts/run-cluster" 3 -- "$0" --inside "$players" "$seconds" "$ramp"
