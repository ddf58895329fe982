#!/usr/bin/env bash
# damaged-save.sh BIN: a save with a byte changed, cut inside a record or gone comes back from its backup at the next
# start, which says so in the log, and the same player goes on playing.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen
save=$data/CoreSave.sav

start() {
    echo "wait-view SanctuaryScreen" | timeout 300 "$bin/velmora-drive" --data-dir "$data" --verbose >"$data/out" 2>&1 ||
        { cat "$data/out"; exit 1; }
}

start
for damage in "printf '\xff' | dd of=$save bs=1 seek=3000 conv=notrunc" "truncate -s 2000 $save" "rm $save"; do
    eval "$damage" 2>/dev/null
    start
    for line in "Restoring backup!" "Backup restored, saving back to disk." "Solvane User logged in: 1"; do
        grep -qF "$line" "$data/out" || { echo "after $damage, no line: $line"; cat "$data/out"; exit 1; }
    done
    if grep -q "login/create" "$data/out"; then echo "after $damage, a new player was made"; exit 1; fi
done
echo "restored three times"
