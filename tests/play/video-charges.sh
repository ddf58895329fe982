#!/usr/bin/env bash
# video-charges.sh BIN: the votes' extra tickets come for five videos in an hour; the sixth is refused by the server,
# and the game says so, in English, French and Arabic, and pays the votes without the bonus.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

# One queue of five pairs voted on, from the contest's hub to the tickets it earned.
votes() {
    printf 'tap "%s"\nwait-view EventVotingScreen\nwait 2\n' "$1"
    for pair in 1 2 3 4; do printf 'tap Pair/A\nwait 4.5\n'; done
    printf 'tap Pair/A\nwait-view EventEnergyRewardPopup 8\nwait 1\n'
}

{
    printf 'wait-view SanctuaryScreen\nwait 2\ntap ThemedEvent\nwait-view EventHUBScreen\ntap Cards/Contest/Go\n'
    printf 'wait-view PvpHubScreen\nwait 2\n'
    for round in 1 2 3 4 5; do
        votes Vote
        printf 'tap "Watch for more tickets"\nwait 3\ntap "Done"\nwait-view PvpHubScreen\nwait 2\n'
    done
    # Twenty tickets at the start, and ten for each round with its video.
    printf 'expect "70"\n'
    for language in english french arabic; do
        case $language in
        english) vote=Vote watch="Watch for more tickets" said="No more videos for now" done=Done ;;
        french) vote=Voter watch="Plus de tickets en vidéo" said="Plus de vidéos pour le moment" done=Terminé ;;
        arabic) vote=صوّت watch="شاهد لتحصل على المزيد" said="لا مزيد من مقاطع الفيديو حاليًا" done=تم ;;
        esac
        printf 'language %s\nwait 1\n' "$language"
        votes "$vote"
        printf 'tap "%s"\nwait-view RetryPopup 5\nwait 1\nexpect "%s"\nshot video-charges-%s.jpg\n' "$watch" "$said" "$language"
        printf 'tap Continue\nwait-view EventEnergyRewardPopup\nexpect-not "%s"\ntap "%s"\n' "$watch" "$done"
        printf 'wait-view PvpHubScreen\nwait 2\n'
    done
    # The three refused rounds paid their votes alone.
    printf 'expect "85"\n'
} >"$data/script"

timeout 900 "$bin/velmora-drive" --data-dir "$data/game" "$data/script" >"$data/out" 2>&1 || {
    cat "$data/out"
    exit 1
}
