#!/usr/bin/env bash
# cloud-conflict.sh BIN: three installs signed in to one platform account share its cloud save. A fresh install over
# another account's copy asks which to keep, side by side, and cannot be left without choosing: the cloud copy
# reboots into that account, this device's copy is uploaded and asked about no more. The same account asks nothing.
set -uo pipefail
bin=$1 data=$(mktemp -d)
mkdir -p "$data/server"
echo '{"consent_user_action_type": "opt_out"}' >"$data/server/backend.json"
"$bin/velmora-server" --data-dir "$data/server" --port 0 --admin >/dev/null &
server=$!
trap 'kill $server; wait; rm -rf "$data"' EXIT
for _ in $(seq 1200); do [ -f "$data/server/connection.json" ] && break; sleep 0.1; done
export SDL_VIDEODRIVER=offscreen VELMORA_PLATFORM_PLAYER=cloud-player VELMORA_SAVED_GAMES="$data/saved"

play() {
    timeout 600 "$bin/velmora-drive" --data-dir "$data/$1" --connection "$data/server/connection.json" \
        >"$data/out" 2>&1 || { cat "$data/out"; exit 1; }
}

# The first install gets on, and uploads when it comes back to the foreground.
play first <<'SCRIPT'
# This server gives a new player their first day's gift at once.
wait-view DailyLoginPopup 30
back
wait-view RewardPopup
tap "Collect"
wait-view DailyLoginPopup
wait 1
tap "Done"
wait-view SanctuaryScreen
admin POST debug_user_xp {"level":5,"xp":0}
wait-view ProgLevelUpPopup
tap "Continue"
wait-view SanctuaryScreen
admin POST debug_wallet {"Soft":12345}
wait 1
expect "12,345"
pause
resume
wait 2
SCRIPT
python3 "$(dirname "$0")/cloud_copy.py" "$data/saved" 12345 || exit 1
# Its cover is a small still of the home: a picture, not one flat colour.
python3 - "$data/saved" <<'CHECK' || exit 1
import glob, struct, sys, zlib
png = open(glob.glob(sys.argv[1] + "/*/*.png")[0], "rb").read()
width, height = struct.unpack(">II", png[16:24])
if (width, height) != (320, 180):
    sys.exit("the cover is %dx%d" % (width, height))
chunks, at = b"", 8
while at < len(png):
    size, kind = struct.unpack(">I4s", png[at:at + 8])
    if kind == b"IDAT":
        chunks += png[at + 8:at + 8 + size]
    at += 12 + size
rows = zlib.decompress(chunks)
if len(set(rows[1:1 + width * 3])) < 20 or len(set(rows)) < 64:
    sys.exit("the cover is one flat colour")
CHECK
cp "$data"/saved/*/*.png cloud-cover.png

# The copies are dated today; in French the month reads so.
french_months=(jan. fév. mar. avr. mai juin juil. août sep. oct. nov. déc.)
french_month=${french_months[$((10#$(date +%m) - 1))]}

# A fresh install meets it, with other followers: only a choice closes the popup.
play second <<SCRIPT
wait 12
expect "Two saves found"
expect "12,345"
shot cloud-conflict.png
language arabic
wait 1
shot cloud-conflict-arabic.png
language french
wait 1
# The dates follow the language while the popup is open.
expect " $french_month "
shot cloud-conflict-french.png
language english
wait 1
back
wait 1
expect "Two saves found"
tap Details
wait 0.5
expect "Time played"
shot cloud-conflict-compare.png
tap Compare/Back
wait 0.5
tap Cloud/Copy/Keep
wait 0.5
expect "Keep: Cloud save"
shot cloud-conflict-confirm.png
tap Buttons/Confirm
# The account's own news, once it is back.
wait-view WhatsNewPopup 30
back
wait-view SanctuaryScreen
expect-not "Two saves found"
expect "12,345"
restart
wait-view WhatsNewPopup 30
back
wait-view SanctuaryScreen
wait 3
expect-not "Two saves found"
expect "12,345"
SCRIPT

# Another fresh install keeps its own copy: it is uploaded, and nothing is asked after a restart.
play third <<'SCRIPT'
wait 12
expect "Two saves found"
tap Local/Copy/Keep
wait 0.5
expect "Keep: This device"
tap Buttons/Confirm
wait 3
expect-not "Two saves found"
expect-not "12,345"
restart
wait-view DailyLoginPopup 30
wait 3
expect-not "Two saves found"
SCRIPT
echo "cloud-conflict: passed"
