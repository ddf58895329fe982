#!/usr/bin/env bash
# photo-framing.sh BIN: the photo that each spot starts with, as cats.png draws one: every staged cat whole in the
# frame, awake, turned to the camera, clear of the guide's bubble and big; at 1280 x 720 and 1920 x 1080. The guided
# first photo of a lone kitten, the first task with the guide speaking over the photo, and a free photo at each spot.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

play() { # size, options
    rm -rf "${data:?}"/*
    timeout 600 "$bin/velmora-drive" --data-dir "$data" --size "$1" "${@:2}" >"$data.out" 2>&1 ||
        { cat "$data.out"; exit 1; }
}

for size in 1280x720 1920x1080; do
    w=${size%x*} h=${size#*x}
    middle="$((w / 2)),$((h / 2))"
    play "$size" --skip-new-user-flow false <<SCRIPT
wait-view OpeningCinematicScreen 20
tap "Skip"
wait-view KittenPickerScreen 10
wait 12.5
tap Middle/Choose
wait 1.5
tap $middle
wait 0.5
tap $middle
wait 2.5
tap $middle
tap $middle
wait 2.5
tap $middle
tap $middle
wait-view RewardPopup 10
tap "Collect"
wait-view CatReveal 10
wait 1
tap "Continue"
wait-view SanctuaryScreen 10
wait 5
tap $((w / 2)),$((h * 470 / 720))
wait 3.7
tap "Photo"
wait-view PhotoEditScreen 15
wait 1.5
expect-framed 0.8
shot framing-first-photo-$size.png
tap TakePhoto
wait 2
tap PhotoEditScreen/SafeArea/Next
wait-view NUFPhotoSubmitScreen 10
wait 6
tap $middle
wait 4
tap $middle
wait 4
tap $middle
wait 4
tap "Continue"
wait-view SagaMapScreen 10
wait 2
tap "Go now"
wait-view PhotoCustomiseScreen 10
wait 4
tap Left/Shield
wait 4
tap Left/Shield
wait 2
tap "Add cats"
wait 2
tap CatCard
wait 2
tap CatCard
wait 2
tap "Done"
wait 2
tap "Next"
wait-view PhotoEditScreen 10
wait 4
expect "Now frame your photo"
expect-framed 0.5
tap Left/Shield
wait 4
tap Left/Shield
wait 4
expect "Take the photo"
expect-framed 0.5
shot framing-task-$size.png
# Her bubble leaves the zoom clear, and it takes a drag while she asks for the photo.
expect-clear
drag Zoom/Track/Knob Zoom/Label
wait 0.5
expect "100%"
SCRIPT

    spots=$'wait-view SanctuaryScreen\nadmin POST debug_user_xp {"level":12,"xp":0}\nwait-view ProgLevelUpPopup\ntap Continue'
    for spot in "The sofa" "By the window" "The cat tree" "The bed" "The dresser" "The cosy nook"; do
        spots+=$'\n'"trigger GoToSanctuary
wait-view SanctuaryScreen
wait 1
tap \"Photo\"
wait-view PhotoSpotSelectScreen
tap \"$spot\"
wait-view PhotoCustomiseScreen
wait 2.5
tap \"Next\"
wait 1
tap \"Next\"
wait-view PhotoEditScreen
wait 1.5
expect-framed 0.55
shot framing-${spot// /-}-$size.png"
    done
    play "$size" <<<"$spots"
done
