#!/usr/bin/env bash
# real-event-clicks.sh BIN: plays a photo event in a window with a real mouse, at the points where its buttons are drawn:
# from the HUD's events button (below the news letter) to the contest, a photo entered for a prompt, five pairs
# voted on and the tickets they earn, the leaderboard, and once the entry's day is over its results collected.
set -euo pipefail
[ -n "${VELMORA_HAS_DISPLAY:-}" ] ||
    VELMORA_HAS_DISPLAY=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1280x720x24' bash "$0" "$@"

bin=$1 data=$(mktemp -d)
game=
trap 'kill $game 2>/dev/null || true; rm -rf "$data"' EXIT

# The player has the cats of a good photo and a news page seen once, so that the HUD's side column holds the news
# letter above the events button, as a player's does.
"$bin/velmora-drive" --data-dir "$data" >"$data/setup" 2>&1 <<'SCRIPT' || { cat "$data/setup"; exit 1; }
wait-view SanctuaryScreen
admin POST debug_cat_custom {"cat_custom_id":"Marmalade"}
admin POST debug_cat_custom {"cat_custom_id":"Patches"}
admin POST debug_daily_login {"claimed_day": 0, "claimed_at": 4102444800, "claimed_bonus": true}
admin POST debug_inbox {"data": {"type": 7, "title": "Seasonal contests", "subtitle": "Photo events", "body": "Enter your best shots.", "image-url": "news/1.png"}, "start_offset": -60}
restart
wait-view WhatsNewPopup 10
back
wait-view SanctuaryScreen
SCRIPT

source "$(dirname "$0")/clicks.bash"
never_logged() {
    ! grep -F "$1" "$log" || { echo "logged: $1"; exit 1; }
}
# With REAL_EVENT_CLICKS_SHOTS set, the screen as the player sees it goes there.
shot() { [ -z "${REAL_EVENT_CLICKS_SHOTS:-}" ] || import -window root "$REAL_EVENT_CLICKS_SHOTS/$1"; }

start 1 "$bin"
until_logged 'Going to Sanctuary' true
sleep 4
shot home.png
# The events button, not the letter above it at (1215, 315), which would open the news.
until_logged 'View EventHUBScreen entered' click 1215 397
never_logged 'WhatsNewPopup opened'
until_logged 'View PvpHubScreen entered' click 320 424

# Ten tickets enter a photo of the prompt's spot: the studio's two steps, the shutter, then the submission.
until_logged 'Studio step 0' click 627 622
until_logged 'Studio step 2' click 1153 655
until_logged 'Framing the photo' click 1153 655
until_logged 'Photo taken, ready to decorate' click 1165 283
until_logged 'View PhotoSubmitScreen entered' click 1165 552
until_logged 'Entered photo' true
sleep 2
until_logged 'View RewardPopup entered' click 1030 390
sleep 1
until_logged 'View RewardPopup closed' click 640 482
times=2 until_logged 'View PvpHubScreen entered' true

# Five pairs, a photo of each chosen by a click; each moves on by itself. The sixth click would be a second vote.
sleep 2
until_logged 'EventVotingScreen entered with 5 pairs' click 1075 279
sleep 3
shot voting.png
for side in 346 934 346 934 346; do
    times=$((${times_voted:-0} + 1)) until_logged 'EventVotingScreen voted' click $side 405
    times_voted=$((${times_voted:-0} + 1))
    sleep 4.5
done
until_logged 'votes_submit complete. Successful: True' true
until_logged 'EventEnergyRewardPopup opened with 5 tickets' true
[ "$(grep -c 'EventVotingScreen voted' "$log")" -eq 5 ] || { echo "a vote was lost or counted twice"; exit 1; }
sleep 1
shot tickets.png
until_logged 'View EventEnergyRewardPopup closed' click 486 583
times=3 until_logged 'View PvpHubScreen entered' true

# The leaderboard, closed with its cross.
sleep 2
until_logged 'View LeaderboardPopup entered' click 1101 549
sleep 2
shot leaderboard.png
until_logged 'View LeaderboardPopup closed' click 1171 166
stop

# A day later the entry can be collected: the hub claims it on the way in and shows its results.
entry=$(grep -o 'Entered photo [0-9]*' "$data/log1" | head -n 1 | grep -o '[0-9]*$')
[ -n "$entry" ] || { echo "no entry"; exit 1; }
printf 'wait-view SanctuaryScreen\nadmin PATCH debug_events/photo {"photo_id": %s, "collection_time": %s}\n' "$entry" \
    "$(($(date +%s) - 1))" |
    "$bin/velmora-drive" --data-dir "$data" >"$data/ripen" 2>&1 || { cat "$data/ripen"; exit 1; }

start 2 "$bin"
until_logged 'Going to Sanctuary' true
sleep 4
until_logged 'View EventHUBScreen entered' click 1215 397
until_logged 'View PvpHubScreen entered' click 320 424
until_logged 'View PhotoEventSubmissionRewardsPopup entered' true
until_logged 'claim_photo complete. Successful: True' true
sleep 3
shot results.png
until_logged 'View RewardPopup entered' click 879 531
sleep 1
until_logged 'View PhotoEventSubmissionRewardsPopup closed' click 640 482
stop

printf 'wait-view SanctuaryScreen\n' | "$bin/velmora-drive" --data-dir "$data" >/dev/null
