/*
 * Checks which sprites, colours and portraits the presentation settings choose, above all when an
 * entry is missing or an index is out of range. The first test loads small tables of its own, and
 * the others read the game's configuration. The lookups draw on the balancing data in use, so rows
 * and components have to be loaded first.
 */
#include "game/balancing/BalancingTest.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/ItemUISettings.h"
#include "game/balancing/presentation/ProfileIconUISettings.h"
#include "game/balancing/presentation/UserTierUISettings.h"

#include "bake/Bake.h"
#include "engine/assets/Type.h"
#include "game/balancing/content/PropDatabase.h"
#include "server/shared/ProfileIcons.h"
#include "support/BakedBalancing.h"

namespace {

using Presentation = BalancingTest;

TEST_F(Presentation, AnItemsPictureFallsBackOnItsPropsButNeverInACircle) {
    Load<ItemBalancingData>(R"([{"id": 1, "types": 102}, {"id": 2, "types": 103}, {"id": 3, "types": 103},
        {"id": 4, "types": 30000}])");
    // Blueprint 2 leads to prop 1, whose entry it can borrow. Item 3 is its own prop, so following
    // that link without a stop would never end.
    Load<BlueprintBalancingData>(R"([{"blueprint_id": 2, "prop_id": 1}, {"blueprint_id": 3, "prop_id": 3}])");
    Build("components: [{StickerDatabase: {stickers: [{id: 4, sprite: heart}]}}]");
    ItemUISettings settings;
    Values::Read(settings, Bake::ParseYaml("items: {1: {sprite: sofa, category: tag}, 4: {sprite: box}}", "test"), {});

    EXPECT_EQ(settings.GetUISprite(1, true).AssetName(), "sofa");
    EXPECT_EQ(settings.GetUISprite(2, true, true).AssetName(), "tag");
    EXPECT_FALSE(settings.GetUISprite(3).IsValid());
    // The sticker's own heart wins over the box sprite in the settings.
    EXPECT_EQ(settings.GetUISprite(4).AssetName(), "heart");
}

TEST_F(Presentation, ABlueprintLeadsToItsPropsLookAndAStickerToNone) {
    BakedBalancing::Load();
    Build("components: [{PropDatabase: {propDatabaseList: config/Props}}]");
    const auto& items = BalancingData::InUse().Get<ItemBalancingData>();
    for (const int sofaOrItsBlueprint : {10011, 20011}) {
        const auto found = items.GetItemFromID(sofaOrItsBlueprint)->GetPropAndBlueprintData();
        EXPECT_EQ(found.value().Prop->PropID, 10011);
        EXPECT_EQ(found.value().Blueprint->BlueprintID, 20011);
    }
    EXPECT_FALSE(items.GetItemFromID(30101)->GetPropAndBlueprintData());
}

TEST_F(Presentation, TiersAndPortraitsOutOfRangeHaveAFallback) {
    const auto tiers = Assets::Load<UserTierUISettings>("config/ui/UserTiers");
    EXPECT_EQ(tiers->GetTierBGSprite(1, false).AssetName(), "tier-teal");
    // A tier beyond the range still gets a picture, but tier 0 gets none.
    EXPECT_EQ(tiers->GetTierBGSprite(99, true).AssetName(), "tier-gold-fancy");
    EXPECT_FALSE(tiers->GetTierBGSprite(0, false).IsValid());
    EXPECT_EQ(tiers->GetSubTierColor(2, 99), tiers->GetTierColor(2));

    const auto icons = Assets::Load<ProfileIconUISettings>("config/ui/ProfileIcons");
    // -1 and Count() are the nearest indexes outside the list. They share one portrait, which must
    // differ from icon 0 so that a bad index can't pass for the first icon.
    EXPECT_EQ(icons->GetPortrait(-1), icons->GetPortrait(icons->Count()));
    EXPECT_NE(icons->GetPortrait(-1), icons->GetPortrait(0));
    // The server refuses an icon past the list's end.
    EXPECT_EQ(icons->Count(), Server::ProfileIconCount);
}

}  // namespace
