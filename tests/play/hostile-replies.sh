#!/usr/bin/env bash
# hostile-replies.sh BIN: through a proxy that empties, misshapes or blows up the server's replies, the game shows the
# error popup and goes on taking input, and a change whose reply is lost, or is given up after its time-out, is followed
# by the player's true state. Votes and a video's extra tickets whose replies are lost show no tickets.
set -euo pipefail
bin=$1 data=$(mktemp -d)
# The player is not stopped at the consent question.
mkdir -p "$data/server"
echo '{"consent_user_action_type": "opt_out"}' >"$data/server/backend.json"
"$bin/velmora-server" --data-dir "$data/server" --port 0 --admin >/dev/null &
server=$!
trap 'kill $server ${proxy:-}; wait; rm -rf "$data"' EXIT
for _ in $(seq 1200); do [ -f "$data/server/connection.json" ] && break; sleep 0.1; done

url=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["backend_url"])' "$data/server/connection.json")
python3 "$(dirname "$0")/../server/hostile_proxy.py" "$url" "GET /vosk/app/v1/users/login empty 1" \
    "GET /vosk/app/v1/users/login misshapen 1" "POST /vosk/app/v1/ivi huge 1" \
    "POST /vosk/app/v1/ivi hang 1" \
    "POST /vosk/app/v1/events/votes_submit empty 1" "POST /vosk/app/v1/events/double_voting_tickets empty 1" \
    >"$data/port" &
proxy=$!
for _ in $(seq 1200); do [ -s "$data/port" ] && break; sleep 0.1; done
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

# The next video's reply never comes. The server has paid it, so once the player gives it up after its time-out the
# game asks for the player's state, and shows what the server holds.
tap Store
wait-view StorePopup
wait 0.6
allow "Request timeout"
tap Coins/Watch
wait-view ConnectionError 60
tap Continue
wait-view StorePopup
wait 2
back
wait-view SanctuaryScreen
wait 1
expect "1,240"

# A second tap on a pair is ignored: one pair is voted on, not two.
tap ThemedEvent
wait-view EventHUBScreen
tap Cards/Contest/Go
wait-view PvpHubScreen
wait 2
tap "Vote"
wait-view EventVotingScreen
wait 2
expect "1/5"
tap Pair/A
tap Pair/B
wait 4.5
expect "2/5"
tap Pair/A
wait 4.5
tap Pair/A
wait 4.5
tap Pair/A
wait 4.5
# The votes' reply is lost: no tickets are shown, and the voting starts again on a new queue.
tap Pair/A
wait-view RetryPopup 20
tap Continue
wait-view EventVotingScreen
wait 2
expect "1/5"
tap Pair/A
wait 4.5
tap Pair/A
wait 4.5
tap Pair/A
wait 4.5
tap Pair/A
wait 4.5
tap Pair/A
wait-view EventEnergyRewardPopup 8
expect "5"
# The video's bonus is lost on its way back: the popup keeps its five and offers no second video.
tap "Watch for more tickets"
wait-view RetryPopup 20
tap Continue
wait-view EventEnergyRewardPopup
expect "5"
expect-not "Watch for more tickets"
tap "Done"
wait-view PvpHubScreen
EOF
