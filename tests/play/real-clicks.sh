#!/usr/bin/env bash
# real-clicks.sh BIN: plays the game itself in a window, with a real mouse and keyboard: takes a photo in the studio,
# renames the club, goes into the bedroom, starts again there and changes the graphics quality, checks on each later
# start that the news pages seen once stay closed, and opens them from the HUD. Then it asks the driver
# whether the club has the name that was typed.
set -euo pipefail
[ -n "${VELMORA_HAS_DISPLAY:-}" ] ||
    VELMORA_HAS_DISPLAY=1 exec xvfb-run --auto-servernum --server-args='-screen 0 1280x720x24' bash "$0" "$@"

data=$(mktemp -d)
game=
trap 'kill $game 2>/dev/null || true; rm -rf "$data"' EXIT

source "$(dirname "$0")/clicks.bash"
# A new player's first home opens the daily calendar, which comes back until the day is claimed: claim it, collect the
# reward, and close the calendar with its cross.
collect_and_close() {
    click 640 492
    sleep 1.5
    click 1211 162
}
claim_calendar() {
    until_logged 'DailyLoginPopup opened' true
    until_logged 'daily_login/claim complete. Successful: True' click 640 637
    until_logged 'DailyLoginPopup closed' collect_and_close
}
# The news pages open on the next start, until each has been seen: turn through them and close them with their cross.
read_news() {
    until_logged 'Unseen news pages: opening them' true
    until_logged 'WhatsNewPopup opened' true
    times=3 until_logged 'WhatsNewPopup showed news page' click 786 552
    until_logged 'WhatsNewPopup closed' click 1107 140
}
# Once all were seen, the news pages stay closed on the home, until the player opens them from the HUD.
news_stay_seen() {
    sleep 4
    ! grep -F -e 'Unseen news pages' -e 'WhatsNewPopup opened' "$log" || { echo "the news pages came back"; exit 1; }
}
rename() {
    click 70 50
    sleep 1
    click 720 287
    xdotool key --delay 5 $(printf 'BackSpace %.0s' {1..20})
    xdotool type Whiskers
    click 640 610
}
enter_bedroom() {
    click 847 640
    sleep 1
    click 365 435
    sleep 0.5
    click 928 594
}
# Chooses the level at $1 in the graphics popup, and confirms it if it is more than the recommended one.
change_graphics() {
    click 1215 55
    sleep 1
    # The settings open on the inbox while it has unseen messages: the Game tab stands under this point either way.
    click 432 243
    sleep 1
    click 808 587
    sleep 1
    click "$1" 381
    sleep 0.5
    click 772 553
    sleep 1
    click 780 437
}

# From the HUD's photo button to the sofa's spot, into the studio. Its first step shows the furniture, with Next in the
# bottom right corner.
open_studio() {
    until_logged 'Choosing a photo spot' click 1160 620
    until_logged 'Photo spot LivingSofa chosen' click 328 330
    until_logged 'Studio step 0' true
    until_logged 'Studio step 2' click 1127 656
}
# Stages one cat: takes out the two that the studio seated (the one left moves into the first place), then brings the
# first of the player's cats back from the list.
stage_a_cat() {
    times=2 until_logged 'taken out of the photo' click 782 628
    until_logged 'Studio step 3' click 570 656
    until_logged 'seated in the photo' click 130 580
    times=2 until_logged 'Studio step 2' click 1143 472
}
# Next hands the staged cat to the edit screen, whose shutter sits on the right.
take_photo() {
    until_logged 'Framing the photo' click 1127 656
    until_logged 'Photo taken, ready to decorate' click 1163 283
}

start 1 "$1" --skip-new-user-flow true
until_logged 'Going to Sanctuary' true
claim_calendar
sleep 1
open_studio
stage_a_cat
take_photo
stop

start 2 "$1" --skip-new-user-flow true
until_logged 'Going to Sanctuary' true
read_news
sleep 3
until_logged '"social_profile_name":"Whiskers"' rename
until_logged '"alias":"Whiskers"' true
until_logged 'Changing catmosphereType to: Room2' enter_bedroom
stop

start 3 "$1" --skip-new-user-flow true
until_logged 'Changing catmosphereType' true
grep -m 1 'Changing catmosphereType' "$log" | grep -qF 'Room2' || { echo "did not start in the bedroom"; exit 1; }
# A click while the frame slides in could land on whatever passes under the pointer.
until_logged 'Going to Sanctuary' true
sleep 3
case $(grep -o 'Quality setting set to ([A-Za-z]*' "$log" | tail -n 1) in
*Low) level=Medium x=640 ;;
*) level=Low x=415 ;;
esac
until_logged "Saving Quality Setting $level" change_graphics $x
times=2 until_logged 'Going to Sanctuary' true
[ "$(grep -cF 'VOSKLogin Complete' "$log")" -eq 2 ] || { echo "not signed in after the reboot"; exit 1; }
news_stay_seen
stop

# After the rename, the room change and the quality's reboot, the next start still knows the news pages were seen; the
# mail button in the HUD's side column brings them back.
start 4 "$1" --skip-new-user-flow true
until_logged 'Going to Sanctuary' true
news_stay_seen
until_logged 'WhatsNewPopup opened' click 1215 315
until_logged 'WhatsNewPopup closed' click 1107 140
stop

printf 'wait-view SanctuaryScreen\nexpect "Whiskers"\n' | "$1/velmora-drive" --data-dir "$data"
