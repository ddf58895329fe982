#!/usr/bin/env bash
# outside-client.sh BIN: a client written in another language, with only its standard library, plays against
# velmora-server.
set -euo pipefail
data=$(mktemp -d)
"$1/velmora-server" --data-dir "$data" --port 0 &
server=$!
trap 'kill $server; wait $server; rm -rf "$data"' EXIT
for _ in $(seq 1200); do [ -f "$data/connection.json" ] && break; sleep 0.1; done
python3 "$(dirname "$0")/../server/outside_client.py" "$data/connection.json"
