#!/usr/bin/env bash
# soak-long.sh BIN: the soak test pass after pass, each with a fresh litter whose timer is skipped, on one player,
# until SOAK_SECONDS have gone (ten minutes for the sanitizer build, half a minute otherwise), with no error logged.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen
case $bin in
*sanitize*) seconds=${SOAK_SECONDS:-600} ;;
*) seconds=${SOAK_SECONDS:-30} ;;
esac

# The driver reads its script as it comes, so the passes go on for as long as the time allows.
script() {
    echo "wait-view SanctuaryScreen"
    local end=$((SECONDS + seconds)) pass=0
    while [ $SECONDS -lt $end ] || [ $pass -eq 0 ]; do
        pass=$((pass + 1))
        cat <<'PASS'
admin POST debug_wallet {"Soft":100000,"Premium":10000,"BreedingCurrency":20}
tap BreedingSection
wait-view NurseryScreen
tap Breed
wait-view BreedingSelect
tap Buttons/Breed
wait-view NurseryScreen
admin PATCH debug_breeding {"skip_timers":true}
advance 1
expect "Meet the litter"
tap HomeSection
wait-view SanctuaryScreen
key Ctrl+Shift+D
tap ActionsTab
tap SoakTest
wait 1
wait-view SanctuaryScreen 300
dump
PASS
        # The next pass is written once the game has finished this one, and has dumped its views.
        while [ "$(grep -c '"views"' "$data/out" 2>/dev/null)" -lt $pass ]; do
            grep -q 'screenshot:' "$data/out" 2>/dev/null && return
            sleep 1
        done
    done
    echo "# $pass passes"
}

touch "$data/out"
script | tee "$data/script" | timeout $((seconds + 900)) "$bin/velmora-drive" >"$data/out" 2>&1
status=${PIPESTATUS[2]}
passes=$(grep -c '^tap SoakTest' "$data/script")
if [ "$status" -ne 0 ]; then
    echo "the soak test failed in one of $passes passes:"
    tail -n 20 "$data/out"
    exit 1
fi
echo "the home after them: $(grep '"views"' "$data/out" | tail -n 1 | cut -c1-160)"
echo "$passes passes in $seconds seconds, no error"
