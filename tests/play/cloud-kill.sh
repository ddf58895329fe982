#!/usr/bin/env bash
# cloud-kill.sh BIN: the game is killed at random moments of 200 uploads of its profile, and while it
# takes another account's cloud copy. Every start after a kill finds one whole profile (the player it was, or the one
# it was becoming), and the cloud holds one whole copy.
set -uo pipefail
bin=$1 data=$(mktemp -d) here=$(dirname "$0")
mkdir -p "$data/server"
echo '{"consent_user_action_type": "opt_out"}' >"$data/server/backend.json"
"$bin/velmora-server" --data-dir "$data/server" --port 0 --admin >/dev/null &
server=$!
trap 'kill $server; wait; rm -rf "$data"' EXIT
for _ in $(seq 1200); do [ -f "$data/server/connection.json" ] && break; sleep 0.1; done
export SDL_VIDEODRIVER=offscreen VELMORA_PLATFORM_PLAYER=kill-player VELMORA_SAVED_GAMES="$data/saved"
RANDOM=7

drive() { # folder, script: runs to its end
    timeout 600 "$bin/velmora-drive" --data-dir "$data/$1" --connection "$data/server/connection.json" \
        >"$data/out" 2>&1 <<<"$2" || {
        echo "$1: the game ended with status $? on:"$'\n'"$2" | head -3
        cat "$data/out"
        exit 1
    }
}
uploads_done() {
    python3 -c 'import glob, json, sys
try: print(json.load(open(glob.glob(sys.argv[1] + "/*/*.save")[0]))["version"])
except (IndexError, OSError, ValueError): print(0)' "$data/saved"
}
kills=0
drive_and_kill() { # folder, script, seconds: in real time, killed that long after it starts, or once it has made
    # the given number of uploads (a fourth argument) and then some part of a second more
    "$bin/velmora-drive" --real-time --data-dir "$data/$1" --connection "$data/server/connection.json" \
        >"$data/killed" 2>&1 <<<"$2" &
    local game=$!
    if [ -n "${4:-}" ]; then
        # A loaded machine starts the game slowly; counting its uploads keeps the kills among them.
        local until=$(($(uploads_done) + $4)) waited=0
        while [ "$(uploads_done)" -lt $until ] && [ $waited -lt 1200 ] && kill -0 $game 2>/dev/null; do
            sleep 0.1
            waited=$((waited + 1))
        done
    fi
    sleep "$3"
    kill -9 $game 2>/dev/null
    wait $game 2>/dev/null
    local status=$?
    if [ $status -eq 137 ]; then
        kills=$((kills + 1))
    else
        echo "a run ended by itself ($status) before its kill:"
        tail -3 "$data/killed"
    fi
}
club_of() { # the club name that a driver's dump shows
    python3 -c 'import json, re, sys
for line in open(sys.argv[1]):
    if line.startswith("{"):
        names = [t for t in json.loads(line).get("texts", []) if re.fullmatch(r"Velmora \d+", t)]
        if names: print(names[0]); break' "$data/out"
}

# The first install: a player with a cloud copy.
drive first $'wait-view DailyLoginPopup 30\nback\nwait-view RewardPopup\ntap "Collect"\nwait-view DailyLoginPopup\nwait 1\ntap "Done"\nwait-view SanctuaryScreen\npause\nresume\nwait 3\ndump'
first=$(club_of)
[ -n "$first" ] || { echo "no club name shown"; cat "$data/out"; exit 1; }

# 200 uploads, the run killed at a random moment again and again until the killed runs have made them all. Each
# commit of the saved game counts its version up, so the count says how many whole uploads there were. A loaded
# machine makes fewer uploads before each kill, hence the room in the number of runs.

# The script outlasts any kill: a loaded machine coalesces uploads, and a run that ran out of lines before its count
# of uploads came would end by itself.
uploads=$(printf 'pause\nresume\nwait 0.1\n%.0s' $(seq 200))$'\nwait 300'
uploaded=0 runs=0
while [ $uploaded -lt 200 ]; do
    runs=$((runs + 1))
    [ $runs -le 80 ] || { echo "only $uploaded uploads in 80 runs"; exit 1; }
    before=$(uploads_done)
    drive_and_kill first "wait 6"$'\n'"$uploads" 0.$((RANDOM % 10)) $((1 + RANDOM % 6))
    uploaded=$((uploaded + $(uploads_done) - before))
    python3 "$here/cloud_copy.py" "$data/saved" || { echo "after kill $runs"; exit 1; }
    # Each start shows the news again; the club's name is on the HUD behind it.
    drive first $'wait 10\nexpect "'"$first"$'"'
done
echo "$uploaded uploads in $runs killed runs"

# Fresh installs take the first one's copy, and are killed while they apply it.
for round in 1 2 3 4; do
    rm -rf "$data/other"
    drive_and_kill other $'wait 12\ntap Cloud/Copy/Keep\nwait 0.5\ntap Buttons/Confirm\nwait 20' $((12 + RANDOM % 5)).$((RANDOM % 10))
    drive other $'wait 15\ndump'
    now=$(club_of)
    python3 "$here/cloud_copy.py" "$data/saved" || { echo "after the kill of restore $round"; exit 1; }
    [ -n "$now" ] || grep -q '"Two saves found"' "$data/out" || { echo "restore $round: no whole profile"; cat "$data/out"; exit 1; }
done
# A kill that came after the script had ended would prove nothing.
[ $kills -ge $((runs + 2)) ] || { echo "only $kills of $((runs + 4)) runs were killed while they played"; exit 1; }
echo "cloud-kill: passed"
