#!/usr/bin/env bash
# window-shapes.sh BIN: a phone's tall window and a wide one show every screen of the loop in its landscape design,
# between bars where the shape is not the design's: the home, the studio from its spots through the furniture, the
# cats, the frame, the stickers and the score, the feeds, the map, the store, the collection and a profile, the
# nursery, the events, the settings with their inbox and the daily gift. A picture of each in English, French and
# Arabic fails on a missing translation, text that spills or a control partly off the screen. A phone's tall window,
# 750 x 1624, opens on a desktop at the floor's width, 1280 x 1624 (real-fullscreen.sh), and so it is played here.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

# each NAME: the screen as it stands, in every language, and back to English.
each() {
    for language in english french arabic; do printf 'language %s\nwait 0.5\nshot shapes-%s-%s.png\n' "$language" "$1" "$language"; done
    printf 'language english\nwait 0.5\n'
}

for size in 1280x1624 1624x750; do
    rm -rf "$data/player"
    VELMORA_TEST_PICTURES=${VELMORA_TEST_PICTURES:-$data}/$size timeout 900 "$bin/velmora-drive" \
        --data-dir "$data/player" --size "$size" >"$data/out" 2>&1 <<SCRIPT || { echo "at $size:"; cat "$data/out"; exit 1; }
wait-view SanctuaryScreen
admin POST debug_cat_custom {"cat_custom_id":"Marmalade"}
admin POST debug_cat_custom {"cat_custom_id":"Suki"}
admin POST debug_inventory {"items":{"30101":1,"30102":1,"30103":1}}
admin POST debug_daily_login {"claimed_day": 2, "claimed_at": 1000000, "claimed_bonus": true}
restart
wait-view DailyLoginPopup 30
wait 1
$(each daily-gift)
back
wait-view RewardPopup
tap "Collect"
wait-view DailyLoginPopup
wait 1
tap "Done"
wait-view SanctuaryScreen
wait 2
$(each home)

tap "Photo"
wait-view PhotoSpotSelectScreen
wait 1
expect-apart LeftCorner/Home PhotoSpotSelectScreen/SafeArea/Window 16
$(each studio-spots)
tap "The sofa"
wait-view PhotoCustomiseScreen
wait 2.5
$(each studio-furniture)
tap "Next"
wait 1
$(each studio-cats)
tap "Next"
wait-view PhotoEditScreen
wait 1.5
$(each studio-frame)
tap TakePhoto
wait 2
tap "Stickers"
wait 1
$(each studio-sticker-panel)
tap Sticker
wait 1
$(each studio-stickers)
tap "Next"
wait-view PhotoSubmitScreen
wait 3
$(each studio-score)
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 2

tap Club
wait-view PhotoFeedScreen
wait 2
$(each photo-feed)
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 1
tap SocialFeed
wait-view SocialFeedScreen
wait 2
$(each social-feed)
back
wait-view SanctuaryScreen
wait 1
trigger GoToSagaMap
wait-view SagaMapScreen
wait 2
$(each saga-map)
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 1
trigger GoToStore
wait-view StorePopup
wait 1
$(each store)
tap Tabs/Gacha
wait 1.2
$(each store-gacha)
back
wait-view SanctuaryScreen
wait 1
tap "Cats"
wait-view CatCollectionScreen
wait 1
$(each collection)
tap " Suki"
wait-view CatProfilePopup
wait 1
$(each cat-profile)
back
wait-view CatCollectionScreen
back
wait-view SanctuaryScreen
wait 1
tap BreedingSection
wait-view NurseryScreen
wait 1
$(each nursery)
tap HomeSection
wait-view SanctuaryScreen
wait 1
tap ThemedEvent
wait-view EventHUBScreen
wait 2
$(each events)
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 1
trigger GoToSettings
wait-view SettingsPopup
wait 1
$(each settings)
tap Tabs/Inbox
wait 1
$(each inbox)
back
wait-view SanctuaryScreen
SCRIPT
done
echo "window-shapes: passed"
