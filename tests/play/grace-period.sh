#!/usr/bin/env bash
# grace-period.sh BIN: a video that is closed without a reward still pays when it ran past the grace period (15
# seconds), and pays nothing when it was closed sooner. It covers the screen while it plays, and the server asks for
# the analytics of its payout.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen VELMORA_VIDEOS=skipped

play() { # seconds of the video, script
    VELMORA_VIDEO_SECONDS=$1 timeout 600 "$bin/velmora-drive" --data-dir "$data/game" >"$data/out" 2>&1 <<<"$2" ||
        { cat "$data/out"; exit 1; }
}

play 20 '
wait-view SanctuaryScreen
tap Store
wait-view StorePopup
wait 0.6
expect "3 of 3 left"
tap Coins/Watch
wait 1
expect "Rewarded video"
wait 20
wait-view RewardPopup 5
expect "120"
tap Collect
wait-view StorePopup
wait 0.5
expect "2 of 3 left"'

play 5 '
wait-view SanctuaryScreen
tap Store
wait-view StorePopup
wait 0.6
tap Coins/Watch
wait 6
wait-view RetryPopup 5
expect "error 9300"'

# The one that ran long enough was taken up, and its coins were reported as the server asked.
python3 - "$data/game/analytics/mobile-analytics.jsonl" <<'PY' || { cat "$data/out"; exit 1; }
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
offers = [e["attributes"]["countType"] for e in events
          if e.get("event") == "CTA Event" and e["attributes"].get("CTASubCategory") == "coins"]
coins = [e for e in events if e.get("event") == "Currency Gained" and e["attributes"].get("exchangedFor") == "ivi_coins"]
if offers != ["Click", "Conversion", "Click"] or len(coins) != 1:
    sys.exit(f"offers {offers}, payouts {len(coins)}")
PY
