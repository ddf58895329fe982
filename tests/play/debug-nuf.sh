#!/usr/bin/env bash
# debug-nuf.sh BIN: in a fresh install, the QA menu's new-user flow page lists the flow's tutorials; skipping to "CON"
# marks them done, has the server skip the account, and reboots into the home with no tutorial left to play.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

timeout 600 "$bin/velmora-drive" --data-dir "$data" --skip-new-user-flow false >"$data/out" 2>&1 <<'SCRIPT' ||
wait-view OpeningCinematicScreen 20
key Ctrl+Shift+D
tap "New-user flow"
expect "Step01_Home"
shot debug-nuf.png
drag "Step06_Breed" "Step01_Photo"
expect "Step07_Task3Photo"
tap Milestone
expect "Step04"
tap "Step04"
wait 1
shot debug-nuf-chosen.png
tap SkipLinear
wait-view SanctuaryScreen 60
expect-not "QA menu"
wait 3
shot debug-nuf-skipped.png
key Ctrl+Shift+D
tap "New-user flow"
drag "Step06_Breed" "Step01_Photo"
expect "Step07_Task3Photo"
shot debug-nuf-after.png
restart
wait-view SanctuaryScreen 60
wait 3
expect-not "Choose your first kitten"
SCRIPT
    { cat "$data/out"; exit 1; }
