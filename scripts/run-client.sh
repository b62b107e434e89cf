#!/usr/bin/env bash
# Starts the loopback gateway, then the client beside it; stops the gateway when the client ends.
set -euo pipefail
bin=${1:-build/bin}
state=${TARNWICK_RUN_DIR:-$HOME/.cache/tarnwick-run}
mkdir -p "$state/gateway"
# A gateway.json left by an earlier run must not be taken for this one's announcement.
rm -f "$state/gateway/gateway.json"
"$bin/tarnwick_gateway_standin" --state-dir "$state/gateway" &
gateway=$!
trap 'kill $gateway 2>/dev/null || true; wait $gateway 2>/dev/null || true' EXIT
# gateway.json is written last, once the gateway listens (bounded: about 10 s).
for _ in $(seq 100); do
  [ -s "$state/gateway/gateway.json" ] && break
  kill -0 "$gateway" 2>/dev/null || { echo "the gateway stand-in exited at start" >&2; exit 1; }
  sleep 0.1
done
if [ ! -s "$state/gateway/gateway.json" ]; then
  echo "the gateway stand-in did not announce itself in $state/gateway" >&2
  exit 1
fi
# TARNWICK_GATEWAY_HOSTS, TARNWICK_GATEWAY_KEYS and TARNWICK_GATEWAY_CA for the client.
set -a
# shellcheck source=/dev/null
. "$state/gateway/gateway.env"
set +a
export TARNWICK_GATEWAY_DIR="$state/gateway"
"$bin/Tarnwick"
