#!/usr/bin/env bash
# entry-still-voted-on.sh BIN: a prompt takes no new entry while the player's last one of it waits for its votes. The
# game's entry button is off then, so here the game is made to take that entry for paid, as another device of the same
# club would have left it: the server refuses the next entry, takes no tickets, and the game says why in English,
# French and Arabic.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

drive() { # script
    timeout 900 "$bin/velmora-drive" --data-dir "$data/game" <<<"$1" >"$data/out" 2>&1 || {
        cat "$data/out"
        exit 1
    }
}

# The lines from the contest's hub, with the first prompt chosen, through the studio to the photo handed in.
enter() {
    printf 'tap "%s"\nwait-view PhotoCustomiseScreen\nwait 8\ntap "%s"\nwait 1\ntap "%s"\n' "$1" "$2" "$2"
    printf 'wait-view PhotoEditScreen\nwait 1.5\ntap TakePhoto\nwait 2\ntap "%s"\n' "$2"
}
hub='wait-view SanctuaryScreen
wait 2
tap ThemedEvent
wait-view EventHUBScreen
wait 1
tap Cards/Contest/Go
wait-view PvpHubScreen
wait 2'

drive "wait-view SanctuaryScreen
admin POST debug_cat_custom {\"cat_custom_id\":\"Marmalade\"}
admin POST debug_cat_custom {\"cat_custom_id\":\"Patches\"}
restart
$hub
$(enter "Enter a photo" Next)
wait-view PhotoSubmitScreen
wait 3
tap \"Continue\"
wait-view RewardPopup
tap \"Collect\"
wait-view PvpHubScreen
wait 2
expect \"Results in\""

python3 - "$data/game/server/server.sqlite" <<'EOF' || exit 1
import sqlite3, sys
database = sqlite3.connect(sys.argv[1])
entered = database.execute("UPDATE event_entries SET collected = 1 WHERE due > strftime('%s', 'now')").rowcount
database.commit()
sys.exit(0 if entered == 1 else f"{entered} entries waiting, not one")
EOF

{
    echo "$hub"
    echo 'expect "10/10"'
    for language in english french arabic; do
        case $language in
        english) enter="Enter a photo" next=Next said="Your last photo for this prompt is still being voted on" ;;
        french) enter="Participer" next=Suivant said="Votre dernière photo pour ce thème est encore soumise aux votes" ;;
        arabic) enter="شارك بصورة" next=التالي said="ما زال التصويت جاريًا على صورتك الأخيرة لهذا الموضوع" ;;
        esac
        printf 'language %s\nwait 1\n' "$language"
        enter "$enter" "$next"
        printf 'wait-view RetryPopup 5\nwait 1\nexpect "%s"\nshot entry-still-voted-on-%s.jpg\n' "$said" "$language"
        # Back from the submit screen to the hub, where the tickets are all still there.
        printf 'tap Continue\nwait 1\nback\nwait 2\n'
        printf 'trigger GoToPvPHub\nwait-view PvpHubScreen\nwait 2\nexpect "10/10"\n'
    done
} >"$data/script"
drive "$(cat "$data/script")"
