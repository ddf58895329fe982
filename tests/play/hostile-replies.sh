#!/usr/bin/env bash
# hostile-replies.sh BIN: through a proxy that empties, misshapes or blows up the server's replies, the game shows the
# error popup and goes on taking input, and a change whose reply is lost is followed by the player's true state.
set -euo pipefail
bin=$1 data=$(mktemp -d)
# The player is not stopped at the consent question.
mkdir -p "$data/server"
echo '{"consent_user_action_type": "opt_out"}' >"$data/server/backend.json"
"$bin/velmora-server" --data-dir "$data/server" --port 0 --admin >/dev/null &
server=$!
trap 'kill $server ${proxy:-}; wait; rm -rf "$data"' EXIT
for _ in $(seq 100); do [ -f "$data/server/connection.json" ] && break; sleep 0.1; done

url=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["backend_url"])' "$data/server/connection.json")
python3 "$(dirname "$0")/../server/hostile_proxy.py" "$url" "GET /vosk/app/v1/users/login empty 1" \
    "GET /vosk/app/v1/users/login misshapen 1" "POST /vosk/app/v1/ivi huge 1" >"$data/port" &
proxy=$!
for _ in $(seq 100); do [ -s "$data/port" ] && break; sleep 0.1; done
python3 - "$data/server/connection.json" "$data/connection.json" "$(cat "$data/port")" <<'EOF'
import json, sys
connection = json.load(open(sys.argv[1]))
connection["backend_url"] = "http://127.0.0.1:" + sys.argv[3]
connection["game_url"] = connection["backend_url"] + "/vosk"
json.dump(connection, open(sys.argv[2], "w"))
EOF

"$bin/velmora-drive" --data-dir "$data/player" --connection "$data/connection.json" <<'EOF'
allow "The reply"
allow "VOSKLogin Failed"
# The first login's reply is empty, the second's has a player of the wrong kind.
wait-view RetryPopup 20
wait 0.5
shot hostile-empty-login.png
tap Continue
wait-view RetryPopup 20
tap Continue
# This server gives a new player their first day's gift at once.
wait-view DailyLoginPopup 30
back
wait-view RewardPopup
tap "Collect"
wait-view DailyLoginPopup
wait 1
tap "Done"
wait-view SanctuaryScreen

# The reward for a video is paid, but its reply goes on for 200 MB.
admin POST debug_wallet {"Soft":1000}
wait 0.5
expect "1,000"
tap Store
wait-view StorePopup
wait 0.6
tap Coins/Watch
wait-view RetryPopup 20
wait 0.5
shot hostile-huge-reply.png
tap Continue
wait-view StorePopup
back
wait-view SanctuaryScreen
wait 1
expect "1,120"
EOF
