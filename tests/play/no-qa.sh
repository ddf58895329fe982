#!/usr/bin/env bash
# no-qa.sh BIN: a player's game has no debug menu and no hotkeys, and its server refuses the admin operations but the
# simulate button's.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

# Neither the chord nor four fingers open a menu, and the brackets leave the language alone.
timeout 600 "$bin/velmora-drive" --qa false >"$data/out" 2>&1 <<'SCRIPT' || { cat "$data/out"; exit 1; }
wait-view SanctuaryScreen
key Ctrl+Shift+D
wait 1
expect-not "QA menu"
fingers 4
wait 1
expect-not "QA menu"
key ]
key "Keypad -"
wait 1
trigger GoToSettings
wait-view SettingsPopup
expect "Settings"
shot no-qa-settings.png
SCRIPT

# An admin operation is refused.
timeout 600 "$bin/velmora-drive" --qa false >"$data/out" 2>&1 <<'SCRIPT'
wait-view SanctuaryScreen
admin POST debug_wallet {"Soft":500}
SCRIPT
status=$?
if [ $status -eq 0 ] || ! grep -q "the server refused it" "$data/out"; then
    echo "the admin operation was not refused (status $status):"
    cat "$data/out"
    exit 1
fi
echo "no menu, no hotkeys, and the admin operation refused"

# The player's own simulate button is served: the route answers, and refuses only because the node is not at the top
# grade yet.
timeout 600 "$bin/velmora-drive" --qa false >"$data/out" 2>&1 <<'SCRIPT'
wait-view SanctuaryScreen
admin POST debug_photo_node/simulate {"reference_id":"1_1"}
SCRIPT
if ! grep -q "PhotoNodeNotMaxed" "$data/out"; then
    echo "the simulate route was not served:"
    cat "$data/out"
    exit 1
fi
echo "the simulate route served, and it checks the node's grade"
