#!/usr/bin/env bash
# real-store-clicks.sh BIN: shops in a window with a real mouse, at the points where the store's buttons are drawn:
# from the HUD's Store button to the machines, a chance list, a pull paid in gems and its reward, the cats that stand on
# their cards, one turned over to its genes, the question before one is adopted and an adoption, then out through the
# window's cross. Then it asks the driver
# whether the gems were paid once.
set -euo pipefail
[ -n "${VELMORA_HAS_DISPLAY:-}" ] ||
    VELMORA_HAS_DISPLAY=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1280x720x24' bash "$0" "$@"

bin=$1 data=$(mktemp -d)
game=
trap 'kill $game 2>/dev/null || true; rm -rf "$data"' EXIT

# A player of level 10, whose cat slots are open to it, with the day's calendar claimed.
"$bin/velmora-drive" --data-dir "$data" >"$data/setup" 2>&1 <<'SCRIPT' || { cat "$data/setup"; exit 1; }
wait-view SanctuaryScreen
admin POST debug_daily_login {"claimed_day": 0, "claimed_at": 4102444800, "claimed_bonus": true}
admin POST debug_user_xp {"level":10,"xp":0}
wait-view ProgLevelUpPopup
tap Continue
wait-view SanctuaryScreen
admin POST debug_wallet {"Soft":20000,"Premium":400}
wait 1
SCRIPT

source "$(dirname "$0")/clicks.bash"
# With REAL_STORE_CLICKS_SHOTS set, the screen as the player sees it goes there.
shot() { [ -z "${REAL_STORE_CLICKS_SHOTS:-}" ] || import -window root "$REAL_STORE_CLICKS_SHOTS/$1"; }

start 1 "$bin"
until_logged 'Going to Sanctuary' true
sleep 4
# The news pages that a new player has not seen open by themselves: closed with their cross.
if grep -qF 'WhatsNewPopup opened' "$log"; then until_logged 'WhatsNewPopup closed' click 1107 140; fi
# Each button is clicked once: a second click would land on whatever opened under the pointer.
click 240 625
until_logged 'View StorePopup entered' true
sleep 2
# The machines' toggle scrolls the page to them; the first card's "i" opens its chance list, closed with its cross.
click 531 240
sleep 2
shot machines.png
click 381 628
until_logged 'View GachaChancesPopup entered' true
sleep 1.5
shot chances.png
until_logged 'View GachaChancesPopup closed' click 1107 163
sleep 1.5
# One pull for gems, and its reward collected.
click 265 628
until_logged 'Purchase Gacha complete' true
until_logged 'View RewardPopup entered' true
sleep 1.5
shot pull.png
until_logged 'View RewardPopup closed' click 640 522
sleep 2
# The cats stand on their cards; the first one's "i" turns it over to its genes, and a click beside it turns it back.
click 965 240
sleep 2.5
shot cats.png
click 799 372
sleep 1.5
shot cat-genes.png
click 737 309
sleep 1.5
# Its Adopt asks first, and "Not now" keeps the cat in the store.
click 733 628
until_logged 'View ConfirmCatPurchasePopup entered' true
sleep 1.5
until_logged 'View ConfirmCatPurchasePopup closed' click 513 641
sleep 1.5
# Asked again and confirmed, the cat walks on, is named, and its card thanks the player.
times=2 until_logged 'View ConfirmCatPurchasePopup entered' click 733 628
sleep 1.5
click 766 643
until_logged 'View CatReveal entered' true
sleep 8
click 837 617
sleep 2
until_logged 'View CatReveal closed' click 640 640
sleep 2.5
shot cat-adopted.png
until_logged 'View StorePopup closed' click 1216 141
[ "$(grep -c 'Purchase Gacha complete' "$log")" -eq 1 ] || { echo "more than one pull was sent"; exit 1; }
stop

# The pull cost the machine's price once, and the adopted cat's card thanks the player.
printf 'wait-view SanctuaryScreen\nexpect "385"\ntap Store\nwait-view StorePopup\ntap Tabs/Cats\nwait 1.5\nexpect "Thank you for giving"\n' |
    "$bin/velmora-drive" --data-dir "$data" >"$data/check" 2>&1 || { cat "$data/check"; exit 1; }
