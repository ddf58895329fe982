#!/usr/bin/env bash
# skipped-video.sh BIN: a video given up before its end pays nothing. The daily calendar's bonus shows error 9300,
# asks the server for nothing and stays on offer; the votes' extra tickets do not come either. The analytics hear of
# each offer pressed, and of none taken up.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen VELMORA_VIDEOS=skipped

timeout 600 "$bin/velmora-drive" --data-dir "$data/game" >"$data/out" 2>&1 <<'SCRIPT' || { cat "$data/out"; exit 1; }
wait-view SanctuaryScreen
admin POST debug_daily_login {"claimed_day": 27, "claimed_at": 1000000, "claimed_bonus": true}
restart
wait-view DailyLoginPopup
wait 1
back
wait-view RewardPopup
tap "Collect"
wait-view DailyLoginPopup
wait 1
tap "Watch for a bonus"
wait-view RetryPopup 5
expect "error 9300"
expect "The video didn't play to the end, so no reward was given."
tap "Continue"
wait-view DailyLoginPopup
expect "Watch for a bonus"
# The server was not asked: after a restart the bonus is still there to take.
restart
wait-view SanctuaryScreen
wait 2
tap DailyLogin
wait-view DailyLoginPopup
expect "Watch for a bonus"
back
wait-view SanctuaryScreen

# Five votes earn five tickets; the video given up adds none, and its offer does not come back.
tap ThemedEvent
wait-view EventHUBScreen
tap Cards/Contest/Go
wait-view PvpHubScreen
wait 2
tap "Vote"
wait-view EventVotingScreen
wait 2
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
tap "Watch for more tickets"
wait-view RetryPopup 5
expect "error 9300"
tap "Continue"
wait-view EventEnergyRewardPopup
expect-not "Watch for more tickets"
# Twenty tickets to start with and five for the votes; none for the video.
expect "25"
expect-not "30"
SCRIPT

# Each offer was pressed, and neither was taken up.
python3 - "$data/game/analytics/mobile-analytics.jsonl" <<'PY' || { cat "$data/out"; exit 1; }
import json, sys
offers = [(e["attributes"]["countType"], e["attributes"]["CTASubCategory"])
          for e in map(json.loads, open(sys.argv[1])) if e.get("event") == "CTA Event"]
wanted = [("Click", "daily_bonus"), ("Click", "event_energy")]
if [o for o in offers if o[1] in ("daily_bonus", "event_energy")] != wanted:
    sys.exit(f"expected the offers {wanted}, the analytics hold {offers}")
PY
