#!/usr/bin/env bash
# Starts the loopback gateway, then the client beside it; stops the gateway when the client ends.
set -euo pipefail
bin=${1:-build/bin}
state=${TARNWICK_RUN_DIR:-$HOME/.cache/tarnwick-run}
mkdir -p "$state/gateway"
"$bin/tarnwick_gateway_standin" --state-dir "$state/gateway" &
gateway=$!
trap 'kill $gateway 2>/dev/null || true; wait $gateway 2>/dev/null || true' EXIT
export TARNWICK_GATEWAY_DIR="$state/gateway"
"$bin/Tarnwick"
