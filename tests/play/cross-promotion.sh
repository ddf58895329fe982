#!/usr/bin/env bash
# cross-promotion.sh BIN: the back end's promotion of another game shows over the game once a start; the one the
# player closed is named in the next request, so the next start shows the other one. The back key closes the page
# without counting it as seen, so the start after that shows the same one again.
set -uo pipefail
bin=$1 data=$(mktemp -d)
mkdir -p "$data/server" "$data/pages"
cat >"$data/pages/a.html" <<'HTML'
<html><head><title>Whisker Bakery</title></head><body><p>Bake with your cats in our other game.</p></body></html>
HTML
cat >"$data/pages/b.html" <<'HTML'
<html><head><title>Paw Garden</title></head><body><p>Grow a garden with your cats.</p></body></html>
HTML
python3 -m http.server 0 --bind 127.0.0.1 --directory "$data/pages" >"$data/pages.log" 2>&1 &
pages=$!
for _ in $(seq 1200); do grep -q "port" "$data/pages.log" && break; sleep 0.1; done
port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$data/pages.log" | head -1)
cat >"$data/server/backend.json" <<JSON
{"consent_user_action_type": "opt_out",
 "cross_promotions": [{"id": 12, "url": "http://127.0.0.1:$port/a.html"}, {"id": 13, "url": "http://127.0.0.1:$port/b.html"}]}
JSON
"$bin/velmora-server" --data-dir "$data/server" --port 0 >/dev/null &
server=$!
trap 'kill $server $pages; wait; rm -rf "$data"' EXIT
for _ in $(seq 1200); do [ -f "$data/server/connection.json" ] && break; sleep 0.1; done
export SDL_VIDEODRIVER=offscreen

timeout 600 "$bin/velmora-drive" --data-dir "$data/game" --connection "$data/server/connection.json" \
    >"$data/out" 2>&1 <<'SCRIPT' || { cat "$data/out"; exit 1; }
wait 8
expect "Whisker Bakery"
expect "Bake with your cats in our other game."
shot cross-promotion.png
tap "Close"
wait 1
expect-not "Whisker Bakery"
restart
wait 8
expect "Paw Garden"
expect-not "Whisker Bakery"
back
wait 1
expect-not "Paw Garden"
restart
wait 8
expect "Paw Garden"
expect-not "Whisker Bakery"
SCRIPT
grep -q "GET /b.html" "$data/pages.log" || { echo "the second page was never asked for"; cat "$data/pages.log"; exit 1; }
