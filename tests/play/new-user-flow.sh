#!/usr/bin/env bash
# new-user-flow.sh BIN: a fresh install, by touch alone: the opening cinematic, the kitten picker (hurried by a touch
# after a restart), the kitten brought home, the guide in person and in a bubble, the first photo and the way to the
# map. Killed after the choice, the game goes on with the same kitten; the flow never plays again. After it, the rest of
# the first chapter, node after node, with the furniture that each task's first pass gives, to the bridge to the second
# chapter and the chapter's top reward.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

play() {
    timeout 600 "$bin/velmora-drive" --data-dir "$data" --skip-new-user-flow false >"$data/out" 2>&1 ||
        { cat "$data/out"; exit 1; }
}

# The guide's bubble leaves clear what the step shows, in every language and at every window shape (a phone's tall
# window opens on a desktop at 1280 x 1624): a screenshot of each, and back to English at 1280 x 720.
guide_clear() { # NAME
    for language in english french arabic; do
        for size in 1280x720 1920x1080 1624x750 1280x1624; do
            printf 'language %s\nresize %s\nwait 0.5\nexpect-clear\nshot guide-%s-%s-%s.png\n' \
                "$language" "$size" "$1" "$language" "$size"
        done
    done
    printf 'language english\nresize 1280x720\nwait 0.5\n'
}

play <<'SCRIPT'
wait-view OpeningCinematicScreen 20
wait 2
expect "On a quiet street, two cats found an empty house."
shot nuf-cinematic.png
tap "Skip"
wait-view KittenPickerScreen 10
expect "Choose your first kitten"
# The kittens wake one after the other; only then can one be chosen.
wait 9
expect-not "Adopt"
wait 3
expect "Toffee"
shot nuf-picker.png
# Started again on the picker, the player need not wait a second time: a touch wakes every kitten at once.
restart
wait-view KittenPickerScreen 30
wait 1.5
expect-not "Adopt"
tap 640,300
wait 0.5
expect "Pebble"
expect "Mochi"
expect "Adopt"
shot nuf-picker-hurried.png
tap Middle/Choose
# The guide and a neighbour welcome the kitten in person before it is shown.
wait 1.5
expect "Welcome home, Toffee!"
shot nuf-in-person.png
# The first tap shows the whole line, the second goes on, on the speech box as beside it. During the tutorial the back
# key asks whether to leave.
tap 640,127
tap 640,127
wait 2.5
expect "This old house has waited"
back
wait 1
expect "Leaving already?"
tap "Stay"
wait 1
tap 640,360
tap 640,360
wait 2.5
expect "settle in fast"
# The lines that name a gift show it, and a tap on it goes on too; closing claims it, once.
expect "A welcome gift"
tap 640,528
tap 640,528
wait-view RewardPopup 10
expect "150"
tap "Collect"
wait-view CatReveal 10
expect "Toffee"
tap Continue
wait-view SanctuaryScreen 10
wait 3
expect "Tap the camera to take your very first photo!"
restart
SCRIPT

# The kitten is the player's: the picker and the welcome do not come back, and the guide points at the camera.
play <<'SCRIPT'
wait 8
expect-not "Choose your first kitten"
expect-not "Welcome home"
expect-not "You got"
expect "Tap the camera to take your very first photo!"
# The HUD keeps only the way to the camera; the day's reward waits for the end of the tutorial.
expect-not "Breed"
expect-not "Daily rewards"
shot nuf-bubble.png
# The back key's prompt leaves the HUD as the tutorial has it.
back
wait 1
expect "Leaving already?"
tap "Stay"
wait 1.5
expect-not "Breed"
expect "Tap the camera"
# Settings opened from outside, as a link would, take touches; the guide and the focus wait beneath, and come back.
trigger GoToSettings
wait-view SettingsPopup
wait 1
expect-not "Tap the camera"
tap "Game"
tap Close
wait 1
expect "Tap the camera"
# Only the camera takes a touch now: elsewhere, the screen darkens round it.
tap 640,560
wait 0.6
shot nuf-focus.png
expect "Tap the camera"
wait 3
tap "Photo"
# The studio opens on the sofa with the kitten, straight on to framing.
wait-view PhotoEditScreen 15
wait 1.5
expect "Frame your photo"
shot nuf-first-frame.png
tap TakePhoto
wait 2
expect "Decorate your photo"
tap PhotoEditScreen/SafeArea/Next
# The first photo has its own screen, with the likes that the server gave it.
wait-view NUFPhotoSubmitScreen 10
wait 2
expect "Your very first photo!"
shot nuf-first-photo.png
# Likes and followers in person, over the photo; then a bubble points at Continue, which opens the map.
expect "What a first photo! Toffee looks right at home."
# The first kittens are all female, and French and Arabic speak of her so.
language french
expect "Toffee se sent déjà comme à la maison."
language arabic
expect "تبدو Toffee في بيتها"
language english
tap 640,360
tap 640,360
wait 2.5
tap 640,360
tap 640,360
wait 2.5
tap 640,360
tap 640,360
wait 3
expect "The map holds the town’s photo tasks"
shot nuf-first-photo-map.png
tap "Continue"
wait-view SagaMapScreen 10
wait 2
tap "Go now"
restart
SCRIPT

# Killed on the way to the first task, the game goes on to it from the map; the first photo is not asked again.
play <<SCRIPT
wait-view SanctuaryScreen 20
wait 4
expect-not "What a first photo"
expect-not "Tap the camera"
tap "Task 1-1"
wait-view SagaMapScreen 10
wait 2
tap "Go now"
wait-view PhotoCustomiseScreen 10
wait 3
# Only the cats of the task, which the player adds: the studio opens without any, and the guide speaks from a bubble
# that takes every tap.
expect "This one wants cats with the right tags"
expect-not "Tap a + to furnish a spot"
# In Arabic her next bubble opens at the right, where the language starts reading, not in the middle of the room.
language arabic
wait 0.5
tap Left/Bubble/Box
wait 2.5
expect "أضف قططًا"
# The bubble keeps clear of the task's card, a little below its spot, which stands mirrored at the right.
expect-within Left/Bubble TopLeft -200
shot nuf-add-cats-arabic.png
language english
wait 0.5
expect "Tap Add cats"
tap Left/Shield
wait 1.5
shot nuf-add-cats.png
tap "Add cats"
wait 1.5
tap CatCard
wait 1.5
tap CatCard
wait 1.5
tap "Done"
wait 1.5
expect "Tap Next"
$(guide_clear studio-cats)
expect-apart Steps Left/Bubble
tap "Next"
wait-view PhotoEditScreen 10
wait 2
expect-framed 0.5
shot nuf-task-frame.png
tap Left/Shield
tap Left/Shield
wait 2.5
tap Left/Shield
wait 2.5
expect "Take the photo"
# While she asks for the photo, her bubble leaves clear the zoom that she spoke of, and the kitten stays framed big.
$(guide_clear framing)
expect-apart Zoom Left/Bubble
expect-framed 0.5
tap TakePhoto
wait 2
tap PhotoEditScreen/SafeArea/Next
wait-view PhotoSubmitScreen 10
wait 3
expect "Here comes your score"
# Her bubble stands above the total, which the score counts up into, and the locked skills read at the body text's
# smallest size.
expect-apart Left/Bubble Total
expect-size "From level 2" 32
shot nuf-score.png
$(guide_clear score)
tap Left/Shield
wait 2.5
tap Left/Shield
wait 1
tap "Next"
wait 2.5
tap "Next"
wait 5
# The guide's own word on the grade.
expect "You nailed it!"
tap "Continue"
wait-view RewardPopup 10
wait 1
tap "Collect"
wait-view StickerRevealPopup 10
wait 0.5
tap Tap
wait 2
tap Tap
wait 1
tap Tap
wait-view SocialFeedScreen 10
wait 2
tap "Continue"
wait-view SagaMapScreen 10
wait 2
expect "Sofa Snooze"
restart
wait-view SanctuaryScreen 20
wait 4
expect-not "Welcome home"
expect-not "Tap the camera"
SCRIPT

# The second task, from home: furniture and the tags it brings, stickers, the score's bonuses, and the feed's comments.
play <<SCRIPT
wait-view SanctuaryScreen 20
wait 2
tap "Task 1-2"
wait-view SagaMapScreen 10
wait 2
tap "Go now"
wait-view PhotoCustomiseScreen 10
wait 3
expect "Furniture brings tags of its own"
$(guide_clear task-card)
shot nuf-furniture.png
tap Left/Shield
wait 2.5
tap Left/Shield
wait 2.5
# The guide opens three furniture spots, one after the other.
tap PropSpace1
wait 1.5
tap PropCarousel/Buttons/Done
wait 1.5
tap PropSpace2
wait 1.5
tap PropCarousel/Buttons/Done
wait 1.5
tap PropSpace5
wait 1.5
tap PropCarousel/Buttons/Done
wait 1.5
tap "Next"
wait 1.5
# Then two cats: only the card that the guide points at takes the touch.
tap "Add cats"
wait 1.5
tap CatCard
wait 1.5
tap CatCard
wait 1.5
tap "Done"
wait 1.5
tap "Next"
wait-view PhotoEditScreen 10
wait 2
expect-framed 0.5
tap TakePhoto
wait 2.5
expect "Add a sticker or two"
$(guide_clear stickers)
# The guide points at Next, and the stickers that she offers take touches too.
tap "Stickers"
wait 1
tap Sticker
drag 640,360 420,520
wait 1
shot nuf-stickers.png
tap PhotoEditScreen/SafeArea/Next
wait-view PhotoSubmitScreen 10
wait 3
expect "counted first"
$(guide_clear score-bonus)
tap Left/Shield
wait 2.5
tap Left/Shield
wait 1
tap "Next"
wait 2.5
tap "Next"
wait 7.5
expect "in fashion"
tap Left/Shield
wait 2.5
tap Left/Shield
wait 2.5
tap Left/Shield
wait 1
expect "Your furniture made all the difference"
tap "Continue"
wait-view RewardPopup 10
wait 1
tap "Collect"
wait-view ProgLevelUpPopup 14
wait 1
tap "Continue"
wait 6.5
expect "Every photo gets comments"
# Her bubble leaves the feed's title clear too (expect-clear), which in Arabic on a wide window it covered.
$(guide_clear feed)
shot nuf-comments.png
tap Left/Shield
wait 2.5
tap Left/Shield
wait 1
tap Next
wait-view SagaMapScreen 10
wait 2
expect "Up the Cat Tree"
SCRIPT

# The third task asks for a look that no cat has: back home, to the nursery, and the first breed with its free skip.
play <<'SCRIPT'
wait-view SanctuaryScreen 20
wait 2
tap "Task 1-3"
wait-view SagaMapScreen 10
wait 2
tap "Go now"
wait-view PhotoCustomiseScreen 10
wait 3
tap PropSpace1
wait 1.5
tap PropCarousel/Buttons/Done
wait 1.5
tap "Next"
wait 4
expect "none of your cats has yet"
tap Left/Shield
wait 2.5
tap Left/Shield
wait 1.5
tap PhotoCustomiseScreen/SafeArea/Back
wait 1
tap PhotoCustomiseScreen/SafeArea/Back
wait-view SagaMapScreen 10
wait 2
tap SagaMapScreen/SafeArea/Overlay/Back
wait-view SanctuaryScreen 10
wait 2
tap "Breed"
wait-view NurseryScreen 10
wait 3
expect "This is the nursery"
shot nuf-nursery.png
tap 640,360
wait 2.5
tap 640,360
wait 2.5
tap 640,360
wait 2.5
tap 640,360
wait 2.5
tap 640,360
wait 2
tap "Breed"
wait-view BreedingSelect 10
wait 3.5
tap Left/Shield
wait 2.5
expect "Your first breed is free"
tap Left/Shield
wait 1.5
tap FreeBreed
wait-view NurseryScreen 10
wait 1
# Only the skip takes a touch; in its popup, finishing now costs nothing.
tap Skip
wait-view SkipConfirmationIVIPopup 10
wait 1
expect "(free)"
shot nuf-skip.png
tap Complete
wait 2
tap Meet
wait-view CatReveal 10
wait 4.5
expect "A kitten grows up in a day"
tap Left/Shield
wait 1.5
# The first kitten's new genes show before its name.
expect "New genes found!"
shot nuf-new-genes.png
tap "Great!"
wait 1.5
expect "Tiger"
tap Continue
wait 5
restart
SCRIPT

# Killed after the kitten came, the guide leads back to the third task; the flow ends on the map with it graded.
play <<'SCRIPT'
wait-view SanctuaryScreen 20
wait 3
expect "Back to the map!"
expect-not "Meet the litter"
tap "Task 1-3"
wait-view SagaMapScreen 10
wait 2
tap "Go now"
wait-view PhotoCustomiseScreen 10
wait 3
tap "Next"
wait 2
# Three cats, the new kitten first.
tap "Add cats"
wait 1.5
tap CatCard
wait 1.5
tap CatCard
wait 1.5
tap CatCard
wait 1.5
tap "Done"
wait 1.5
tap "Next"
wait-view PhotoEditScreen 10
wait 2
expect-framed 0.5
tap TakePhoto
wait 2.5
tap PhotoEditScreen/SafeArea/Next
wait-view PhotoSubmitScreen 10
wait 3
tap "Next"
wait 2.5
tap "Next"
wait 10
# The first bred kitten brings the look that the task asks for, the Tabby among its themes and the Bold it scores.
expect "Perfect shot!"
expect "Tabby"
shot nuf-task-1-3-grade.png
tap "Continue"
wait-view RewardPopup 10
wait 1
tap "Collect"
wait-view SocialFeedScreen 10
wait 2
tap Next
wait-view SagaMapScreen 10
wait 2
expect "1-3"
# The flow is stored as complete.
expect-profile tutorial.END 1
restart
wait-view SanctuaryScreen 20
wait 4
expect-not "Poppy"
expect "Breed"
expect "Store"
SCRIPT

# Every step of the flow was sent, each once.
python3 - "$data/analytics/mobile-analytics.jsonl" 105 <<'PY' || exit 1
import json, sys
steps = []
for line in open(sys.argv[1]):
    event = json.loads(line)
    if event.get("event") == "funnel.nuf":
        steps.append(int(event["metrics"]["progression"]))
expected = list(range(int(sys.argv[2]) + 1))
if sorted(steps) != expected:
    print("funnel steps sent:", steps)
    sys.exit(1)
PY

# The attribution service heard of the app's opening at every start, and of the flow's completion once.
python3 - "$data/analytics/attribution.jsonl" "$data/analytics/mobile-analytics.jsonl" <<'PY' || exit 1
import json, sys
names = [json.loads(line).get("event") for line in open(sys.argv[1])]
starts = [json.loads(line).get("event") for line in open(sys.argv[2])].count("Session Start")
if names.count("nufcompleted") != 1 or names.count("app_opening") != starts:
    sys.exit(f"expected one nufcompleted and {starts} app_opening, the attribution service heard {names}")
PY

# The flow over, the new player goes on through the first chapter the same way: the fourth task at the window with
# the room's own plant, its sticker pack and the level-up over the feed, and back on the map the fifth task opens.
play <<'SCRIPT'
wait-view SanctuaryScreen 20
wait 3
tap "Task 1-4"
wait-view SagaMapScreen 10
wait 3
expect "Window Watch"
tap "Go now"
wait-view PhotoCustomiseScreen 10
wait 3
tap "Next"
wait 2
tap "Next"
wait-view PhotoEditScreen 10
wait 2
expect-framed 0.5
tap TakePhoto
wait 2.5
tap PhotoEditScreen/SafeArea/Next
wait-view PhotoSubmitScreen 10
wait 3
tap "Next"
wait 2.5
tap "Next"
wait 10
tap "Next"
wait 10
expect "Perfect shot!"
tap "Continue"
wait-view RewardPopup 10
wait 1
tap "Collect"
wait-view StickerRevealPopup
wait 0.5
tap Tap
wait 2
tap Tap
wait 1
tap Tap
wait-view ProgLevelUpPopup 10
expect "Level 3"
wait 4
tap "Continue"
wait-view SocialFeedScreen 10
wait 2
tap Next
wait-view SagaMapScreen 10
wait 5
expect "Sunny Sill"
expect "Not tried yet"
shot nuf-task-1-5.png
SCRIPT

# The rest of the chapter, task by task from the HUD's task button and the map, each one furnished with what the
# earlier first passes gave. A task's photo is scored tag by tag, a tap for each, and takes the top grade.
task() { # NUMBER TITLE
    printf 'wait-view SanctuaryScreen 20\nwait 3\ntap "Task 1-%s"\nwait-view SagaMapScreen 10\nwait 3\nexpect "%s"\n' "$1" "$2"
    printf 'tap "Go now"\nwait-view PhotoCustomiseScreen 10\nwait 3\n'
}
furnish() { # SPOT PROP
    printf 'tap PropSpace%s\nwait 1.5\ntap "%s"\nwait 2\n' "$1" "$2"
}
photograph() { # SCORING_TAGS [SHOT...]
    printf 'tap "Next"\nwait 2\n'
    if [ -n "${cats:-}" ]; then
        printf 'tap Third/Filled/Remove\nwait 0.5\ntap Second/Filled/Remove\nwait 0.5\ntap First/Filled/Remove\nwait 0.5\n'
        printf 'tap "Add cats"\nwait 1.5\n'
        for cat in $cats; do printf 'tap "%s"\nwait 0.5\n' "$cat"; done
        printf 'tap "Done"\nwait 1\n'
    fi
    printf 'tap "Next"\nwait-view PhotoEditScreen 10\nwait 2\n'
    [ -z "${framed:-}" ] || printf 'expect-framed %s\n' "$framed"
    printf 'tap TakePhoto\nwait 2.5\n'
    printf 'tap PhotoEditScreen/SafeArea/Next\nwait-view PhotoSubmitScreen 10\nwait 3\n'
    for ((tag = 1; tag < $1; tag++)); do printf 'tap "Next"\nwait 2.5\n'; done
    printf 'tap "Next"\nwait 10\nexpect "Perfect shot!"\n'
    [ -z "${2:-}" ] || printf 'shot %s\n' "$2"
    printf 'tap "Continue"\nwait-view RewardPopup 10\nwait 1\n'
    [ -z "${3:-}" ] || printf 'shot %s\n' "$3"
    printf 'tap "Collect"\n'
}
new_cat() { # NAME
    printf 'wait-view CatReveal 10\nwait 4\ntap "Great!"\nwait 1.5\nexpect "%s"\ntap Continue\n' "$1"
}
level_up() { # LEVEL [SHOT]
    printf 'wait-view ProgLevelUpPopup 10\nexpect "Level %s"\nwait 4\n' "$1"
    [ -z "${2:-}" ] || printf 'shot %s\n' "$2"
    printf 'tap "Continue"\n'
}
to_the_map() {
    printf 'wait-view SocialFeedScreen 10\nwait 2\ntap Next\nwait-view SagaMapScreen 10\n'
}

# The fifth asks for Minimal, Sleek and Studio, which only the furniture of the second, third and fourth tasks' first
# passes carries: the snake plant, the striped rug and the ball track. Where a task names its cats, the script stages
# those that its top grade needs in place of the ones the studio seated.
framed=0.4 cats="Bella Toffee Tiger"
play <<SCRIPT
$(task 5 "Sunny Sill")
$(furnish 4 "Snake Plant")
$(furnish 2 "Striped Rug")
$(furnish 6 "Ball Track")
shot nuf-task-1-5-studio.png
$(photograph 3 nuf-task-1-5-grade.png nuf-task-1-5-reward.png)
$(to_the_map)
wait 8
expect "Top of the Tower"
SCRIPT
framed= cats=

# The sixth goes back to the room's own rug for Cosy, and brings a new cat. The first bred kitten shows its hidden
# tag, Bold, which scores third.
play <<SCRIPT
$(task 6 "Top of the Tower")
$(furnish 2 "Round Lilac Rug")
$(photograph 3)
$(new_cat Dottie)
$(to_the_map)
wait 8
expect "Cushion Castle"
SCRIPT

# The seventh: the fifth's canvas for the wall, then a sticker pack and a level-up over the feed. Dottie and Hugo bring
# its tags, here and in the next two.
cats="Dottie Hugo Toffee"
play <<SCRIPT
$(task 7 "Cushion Castle")
$(furnish 2 "Striped Rug")
$(furnish 5 "Abstract Canvas")
$(photograph 3)
wait-view StickerRevealPopup 10
wait 0.5
tap Tap
wait 2
tap Tap
wait 1
tap Tap
$(level_up 4)
$(to_the_map)
wait 8
expect "Perch Portrait"
SCRIPT

# The eighth wants Studio and a perch: the sixth's cube tower, beside the seventh's corner sofa.
play <<SCRIPT
$(task 8 "Perch Portrait")
$(furnish 3 "Cube Tower")
$(furnish 1 "Corner Sofa")
$(photograph 3)
$(to_the_map)
wait 8
expect "Rainy Day"
SCRIPT

# The ninth wants a Manor plant, the eighth's rose urn, among the room's own Cosy furniture.
play <<SCRIPT
$(task 9 "Rainy Day")
$(furnish 4 "Rose Urn")
$(furnish 2 "Round Lilac Rug")
$(furnish 6 "Ball of Yarn")
$(furnish 1 "Teal Sofa")
$(photograph 3)
$(level_up 5 nuf-level-5.png)
$(to_the_map)
wait 8
expect "Settled In"
SCRIPT

# The last task of the chapter brings a cat; back on the map its story plays, and the path runs over the bridge to the
# second chapter. Every task has the top grade, so the chapter list gives the chapter's top reward, once. The first
# bred kitten's Bold is the fourth scoring tag.
cats="Dottie Hugo Tiger"
play <<SCRIPT
$(task 10 "Settled In")
$(furnish 1 "Corner Sofa")
$(furnish 2 "Striped Rug")
$(furnish 6 "Ball Track")
$(photograph 4)
$(new_cat Winston)
$(to_the_map)
wait 3
expect "Could the bedroom be next?"
tap 640,360
tap 640,360
wait 2.5
tap 640,360
tap 640,360
wait 8
expect "Bedtime Story"
shot nuf-chapter-2.png
tap "Chapters"
wait-view ChapterSelectPopup 10
wait 5
expect "10/10"
shot nuf-chapters.png
tap Chapter1/Card/Progress/TopReward
wait-view RewardPopup 10
wait 1
expect "Cameo Portraits"
expect "500"
shot nuf-chapter-reward.png
tap "Collect"
$(new_cat Truffle)
wait-view ChapterSelectPopup 10
wait 2
shot nuf-chapter-claimed.png
SCRIPT
