#!/usr/bin/env bash
# new-user-flow-resume.sh BIN [TOUCHES]: the new-user flow by touch, killed after every tenth step of its funnel and
# started again each time. The game goes on from where the player is, with no dead end and no second kitten, and every
# step is still sent once, in version 14, the last one also to the attribution service.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

# A dialogue in person: each line shown whole, then gone on from.
person() { for _ in $(seq "$1"); do printf 'wait 4\ntap 640,360\n'; done; }
# A bubble that waits for taps.
bubble() { for _ in $(seq "$1"); do printf 'wait 4\ntap Left/Shield\n'; done; }
kill_here() { printf 'restart\nwait-view SanctuaryScreen 20\nwait 3\n'; }

to_task() {
    cat <<EOF
tap "Task 1-$1"
wait-view SagaMapScreen 10
wait 2
tap "Go now"
wait-view PhotoCustomiseScreen 10
wait 0.5
EOF
}

# The studio opens without cats during the tutorial: the player adds them.
# Only the card that the guide points at takes the touch.
add_cats() { printf 'wait 1.5\ntap "Add cats"\nwait 1.5\n'; for _ in $(seq "$1"); do printf 'tap CatCard\nwait 1.5\n'; done; }
task1_studio() { to_task 1; bubble 2; add_cats 1; }
task1_frame() { printf 'tap CatCard\nwait 1.5\ntap "Done"\nwait 1\n'; printf 'wait 2.5\ntap "Next"\nwait-view PhotoEditScreen 10\nwait 2\n'; bubble 2; printf 'wait 1\ntap TakePhoto\nwait 2\n'; }
task2_studio() {
    to_task 2
    bubble 2
    for spot in PropSpace1 PropSpace2 PropSpace5; do printf 'wait 2\ntap %s\nwait 1.5\ntap PropCarousel/Buttons/Done\n' $spot; done
    printf 'wait 1.5\ntap "Next"\n'
    add_cats 2
    printf 'tap "Done"\nwait 1.5\ntap "Next"\nwait-view PhotoEditScreen 10\n'
}
task2_score() {
    printf 'wait 2\ntap TakePhoto\nwait 2.5\ntap PhotoEditScreen/SafeArea/Next\nwait-view PhotoSubmitScreen 10\nwait 0.5\n'
    bubble 2
    printf 'wait 1\ntap "Next"\nwait 2.5\ntap "Next"\n'
}
# Home after a restart, before the first kitten is collected: the guide leads back to the nursery, with the HUD of the
# first hour.
to_nursery() { printf 'expect-not "Store"\ntap "Breed"\nwait-view NurseryScreen 10\n'; }
meet_kitten() {
    to_nursery
    printf 'wait 1\ntap Meet\nwait-view CatReveal 10\nwait 2\nexpect "Tiger"\n'
    bubble 1
    printf 'wait 1\ntap "Great!"\nwait 1\ntap Continue\n'
}
task3_photo() {
    printf 'expect "Back to the map!"\n'
    to_task 3
    printf 'wait 2.5\ntap "Next"\n'
    add_cats 3
    printf 'tap "Done"\nwait 1.5\ntap "Next"\nwait-view PhotoEditScreen 10\nwait 2\ntap TakePhoto\nwait 2.5\n'
    printf 'tap PhotoEditScreen/SafeArea/Next\nwait-view PhotoSubmitScreen 10\nwait 3\n'
}

{
    cat <<'EOF'
wait-view OpeningCinematicScreen 20
tap "Skip"
wait-view KittenPickerScreen 10
wait 12
tap Middle/Choose
wait 1
EOF
    # The kitten is welcomed before it is shown; the first line is only shown whole by the first tap.
    person 4
    printf 'wait-view RewardPopup 10\ntap "Collect"\nwait-view CatReveal 10\ntap Continue\n'
    printf 'wait-view SanctuaryScreen 10\nwait 4\ntap "Photo"\n'
    printf 'wait-view PhotoEditScreen 15\nwait 1.5\ntap TakePhoto\nwait 2\ntap PhotoEditScreen/SafeArea/Next\n'
    printf 'wait-view NUFPhotoSubmitScreen 10\nwait 0.5\n'
    # 10: the first photo handed in, and shown. The game goes on at home: the guide tells of followers there, and
    # points at the map's button.
    kill_here
    printf 'expect-not "Tap the camera"\n'
    person 4
    printf 'wait 2\nexpect "The map holds"\n'
    task1_studio
    # 20: the first cat in the first task's photo.
    kill_here
    task1_studio
    task1_frame
    # 30: the first task's photo taken.
    kill_here
    task1_studio
    task1_frame
    printf 'tap PhotoEditScreen/SafeArea/Next\nwait-view PhotoSubmitScreen 10\nwait 0.5\n'
    bubble 2
    printf 'wait 1\ntap "Next"\nwait 2.5\ntap "Next"\nwait 5\ntap "Continue"\nwait-view RewardPopup 10\nwait 1\ntap "Collect"\nwait 1\n'
    # 40: the first task's reward taken. It is not played again.
    kill_here
    printf 'expect-not "Poppy"\n'
    task2_studio
    # 50: on to framing the second task's photo.
    kill_here
    task2_studio
    task2_score
    # 60: the second task's tags counted.
    kill_here
    task2_studio
    task2_score
    printf 'wait 7.5\n'
    bubble 2
    printf 'wait 1\ntap "Continue"\nwait-view RewardPopup 10\nwait 1\ntap "Collect"\nwait-view ProgLevelUpPopup 14\nwait 1\ntap "Continue"\nwait 4\n'
    bubble 2
    printf 'wait 1\ntap Next\nwait-view SagaMapScreen 10\n'
    # 70: the feed's comments read.
    kill_here
    to_task 3
    printf 'wait 2.5\ntap PropSpace1\nwait 1.5\ntap PropCarousel/Buttons/Done\nwait 1.5\ntap "Next"\nwait 1.5\n'
    bubble 2
    printf 'wait 1.5\ntap PhotoCustomiseScreen/SafeArea/Back\nwait 1\ntap PhotoCustomiseScreen/SafeArea/Back\n'
    printf 'wait-view SagaMapScreen 10\nwait 2\ntap SagaMapScreen/SafeArea/Overlay/Back\nwait-view SanctuaryScreen 10\nwait 2\n'
    printf 'tap "Breed"\nwait-view NurseryScreen 10\nwait 0.5\n'
    # 80: the nursery's first words.
    kill_here
    to_nursery
    printf 'wait 0.5\n'
    person 5
    printf 'wait 2\ntap "Breed"\nwait-view BreedingSelect 10\nwait 1\n'
    bubble 2
    printf 'wait 1.5\ntap FreeBreed\nwait-view NurseryScreen 10\nwait 1\ntap Skip\nwait-view SkipConfirmationIVIPopup 10\n'
    printf 'wait 1\ntap Complete\nwait 2\ntap Meet\nwait-view CatReveal 10\nwait 1\n'
    # 90: the first kitten shown, not yet collected: the litter waits in the nursery, and the same kitten comes.
    kill_here
    meet_kitten
    # Killed in the frame of the tap that names it, before it is collected: the same kitten comes again.
    kill_here
    meet_kitten
    printf 'wait 5\n'
    task3_photo
    # 100: the third task's score begins.
    kill_here
    task3_photo
    printf 'tap "Next"\nwait 2.5\ntap "Next"\nwait 10\ntap "Continue"\nwait-view RewardPopup 10\nwait 1\ntap "Collect"\n'
    # The tasks played again brought a level more.
    printf 'wait-view ProgLevelUpPopup 14\nwait 1\ntap "Continue"\nwait 2\n'
    printf 'wait-view SocialFeedScreen 10\nwait 2\ntap Next\nwait-view SagaMapScreen 10\nwait 2\n'
    kill_here
    # One kitten from the picker, one bred: four cats of the player's own.
    printf 'expect-not "Poppy"\nexpect "4/6"\n'
} >"$data/flow.play"

# With a number of touches, the flow is played instead on a fresh install for each fifth step of its funnel, and once
# that step has been sent the random touches take over: the game neither crashes nor stops taking input, wherever in
# the flow they come, and once the kitten is chosen the picker never comes back.
if [ -n "${2:-}" ]; then
    for step in $(seq 0 5 105); do
        {
            # Touches that lead away from what the guide is about to point at leave her nothing to point at, which she
            # logs.
            printf 'allow "Unable to find tutorial target"\nallow "Target is null"\nallow "Cannot find Tutorial Target"\n'
            printf 'monkey-at-funnel %s %s\n' "$step" "$2"
            cat "$data/flow.play"
            printf 'after-monkey\nrestart\nwait 10\n'
            [ "$step" -ge 2 ] && printf 'expect-not "Choose your first kitten"\n'
        } >"$data/monkey-$step.play"
    done
    # Three at a time.
    seq 0 5 105 | xargs -P 3 -I{} sh -c '
        mkdir -p "$2/monkey-$1"
        timeout 1800 "$3/velmora-drive" --data-dir "$2/monkey-$1" --skip-new-user-flow false "$2/monkey-$1.play" \
            >"$2/monkey-$1.out" 2>&1 || { echo "random touches at step $1:"; tail -5 "$2/monkey-$1.out"; exit 255; }
    ' _ {} "$data" "$bin" || exit 1
    exit 0
fi

timeout 900 "$bin/velmora-drive" --data-dir "$data" --skip-new-user-flow false "$data/flow.play" >"$data/out" 2>&1 ||
    { cat "$data/out"; exit 1; }

python3 - "$data/analytics" <<'PY' || exit 1
import json, sys
funnel = [json.loads(line) for line in open(sys.argv[1] + "/mobile-analytics.jsonl") if '"funnel.nuf"' in line]
steps = [event["metrics"]["progression"] for event in funnel]
if sorted(steps) != list(range(106)):
    print("funnel steps sent:", steps)
    sys.exit(1)
versions = {event["metrics"]["version"] for event in funnel}
if versions != {14}:
    sys.exit(f"funnel versions {versions}")
# The last step is the attribution service's "nufcompleted", once.
attributed = [json.loads(line).get("event") for line in open(sys.argv[1] + "/attribution.jsonl")]
if attributed.count("nufcompleted") != 1:
    sys.exit(f"the attribution service heard {attributed}")
PY
