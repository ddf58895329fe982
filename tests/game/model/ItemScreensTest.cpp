/*
 * Plays through the item screens as a player would and checks the texts, balances and quantities
 * that result. Play runs a script of taps, waits and admin requests, Open brings up a popup with
 * its parameters, and the helpers read whichever view is then on top. Many steps start from the
 * state the one before left behind, so their order matters. Waits stand between an action and a
 * reading that depends on its animation or layout.
 */
#include <gmock/gmock.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/app/params/ItemDetailsParams.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/filter/FilterManager.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/progression/HowToPopups.h"
#include "game/rewards/store/StorePopup.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/furniture/CraftRedeemPopup.h"
#include "game/sanctuary/furniture/FurnitureLevelUpPopup.h"
#include "game/sanctuary/furniture/InventoryScreen.h"
#include "game/sanctuary/furniture/ItemDetailsPopup.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

using testing::ElementsAre;

namespace {

constexpr int TealSofa = 10011, Charm = 2001;

class ItemScreens : public PlayerScreensTest {
protected:
    static int Quantity(int itemID) { return InventoryManager::Current().GetItemQuantity(itemID); }
    // Looked up anew on each call, because a script may have opened or closed views since the last
    // one.
    static SceneObject& TopView() { return FlowManager::Instance()->CurrentView()->Object(); }

    static std::string TextAt(std::string_view path) {
        // at(0) throws when the path finds nothing, so a renamed object fails the test instead of
        // leading to a null pointer.
        return TopView().FindAll(path).at(0)->GetComponent<TextGraphic>()->Text();
    }

    void GiveEveryProp() {
        Json items;
        // Maps each prop's ID, as a string, to a quantity of 1, the form in which debug_inventory
        // takes its items.
        for (const auto& prop : Data::PropDatabase::Instance()->PropsData()) items[std::to_string(prop->PropID)] = 1;
        Play(fmt::format(R"(admin POST debug_inventory {{"items":{}}})", items.Dump()));
    }
};

TEST_F(ItemScreens, SellingThreeAtFortyEarnsAHundredAndTwentyThatOutlastARestart) {
    Play(R"(admin POST debug_inventory {"items":{"2001":5}})");
    const int coins = Balance(CurrencyType::Soft);
    int earned = 0;
    // Adds up what the event reports, so the sum can be compared with both the popup's text and
    // the wallet.
    ItemDetailsPopup::OnItemSold().Subscribe(nullptr, [&](int proceeds, const ItemPtr&, int) { earned += proceeds; });
    Open<ItemDetailsParams>("ItemDetails", "ItemDetailsPopup", Charm);

    // Each action goes on from the quantity before it. More at 5 goes round to 1, whereas More
    // held for two seconds comes to rest at 5; two taps on Fewer then leave 3, worth 3 * 40 = 120.
    for (const auto& [action, quantity] : std::vector<std::pair<std::string, std::string>>{
             {"tap Fewer", "5"}, {"tap More", "1"}, {"hold More 2", "5"}, {"tap Fewer\ntap Fewer", "3"}}) {
        Play(action);
        EXPECT_EQ(TextAt("SellQuantity"), quantity) << action;
    }
    EXPECT_EQ(TextAt("Proceeds/Cost/Amount"), "120");
    Play("tap Sell\nexpect \"×2\"");
    EXPECT_EQ(earned, 120);

    // After the restart the balance and the quantity must come from what was saved.
    Play("restart\nwait-view SanctuaryScreen");
    EXPECT_EQ(Balance(CurrencyType::Soft), coins + 120);
    EXPECT_EQ(Quantity(Charm), 2);
}

// Read from the right, the next item is on the left, its arrow pointing that way, and both stay on their sides.
TEST_F(ItemScreens, ReadFromTheRightTheNextItemIsOnTheLeft) {
    Open<ItemDetailsParams>("ItemDetails", "ItemDetailsPopup", Charm);
    const auto part = [&](std::string_view path) { return TopView().FindAll(path).at(0); };
    // Finds the part again on each call, so the rectangle is the one laid out for the current
    // language.
    const auto rect = [&](std::string_view path) { return RectTransform::Of(*part(path)).ScreenRect(); };
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        const bool rtl = language == "arabic";
        // Compares with rtl itself, so one line demands that Next is on the left in Arabic and
        // that it is not in English.
        EXPECT_EQ(rect("Browse/Next").Centre().x < rect("Browse/Previous").Centre().x, rtl) << language;
        // A negative horizontal scale is what mirrors the arrow.
        EXPECT_EQ(part("Browse/Next")->WorldScale().x < 0, rtl) << language;
        for (const auto arrow : {"Browse/Previous", "Browse/Next"}) {
            // Half a unit of slack allows for rounding in the layout.
            EXPECT_GE(rect(arrow).Min().x, rect("Browse").Min().x - 0.5f) << language << " " << arrow;
            EXPECT_LE(rect(arrow).Max().x, rect("Browse").Max().x + 0.5f) << language << " " << arrow;
        }
    }
    Play("language english");
}

TEST_F(ItemScreens, TheCopyThatStandsInTheRoomCannotBeSold) {
    Play(R"(admin POST debug_inventory {"items":{"10011":2}})");
    Open<ItemDetailsParams>("ItemDetails", "ItemDetailsPopup", TealSofa);
    // More raises the quantity to 2, which would include the sofa in the room, so Sell is
    // disabled. At 1 it can be tapped, and the copy in the room is what remains.
    Play("expect \"in your home\"\ntap More");
    EXPECT_FALSE(TopView().FindAll("Sell").at(0)->GetComponent<Button>()->Interactable());
    Play("tap Fewer\ntap Sell\nwait 0.5");
    EXPECT_EQ(Quantity(TealSofa), 1);
}

TEST_F(ItemScreens, APropLevelsUpForItsPriceAndItsScoresRiseEvenly) {
    // The same range for three tag qualities, so the first tag's score does not depend on which of
    // them it has. The steps are (50 - 10) / 4 = 10.
    SetTable("item_tag_score", R"([{"item_rarity": 1, "tag_quality": 1, "min": 10, "max": 50, "max_level": 5},
                                   {"item_rarity": 1, "tag_quality": 2, "min": 10, "max": 50, "max_level": 5},
                                   {"item_rarity": 1, "tag_quality": 3, "min": 10, "max": 50, "max_level": 5}])");
    // Starts from nothing, so that the four parts given below are all there are and four level-ups
    // use them up.
    InventoryManager::Current().ClearInventory();
    // Raising the player's level brings up a popup of its own, which must be dismissed before the
    // next one is opened.
    Play(R"(admin POST debug_user_xp {"level":20,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            admin POST debug_wallet {"Soft":1000}
            admin POST debug_inventory {"items":{"10011":1,"20011":4}})");
    Open<FurnitureLevelUpPopup::EnterParams>("GoToFurnitureLevelUpPopup", "FurnitureLevelUpPopup", TealSofa);

    std::vector scores{TextAt("Tag1/Score")};
    for (int level = 2; level <= 5; ++level) {
        // The score is read after 1.2 seconds, once the display has had time to settle on the new
        // level.
        Play(fmt::format("tap LevelUp\nexpect \"Level {}\"\nwait 1.2", level));
        scores.push_back(TextAt("Tag1/Score"));
    }
    EXPECT_THAT(scores, ElementsAre("10", "20", "30", "40", "50"));
    // The four level-ups cost 430 coins in all, which leaves 570.
    EXPECT_EQ(Balance(CurrencyType::Soft), 1000 - (30 + 80 + 130 + 190));
    EXPECT_EQ(Quantity(20011), 0);
    Play(R"(expect "as good as it gets")");
}

TEST_F(ItemScreens, TheCollectionKeepsItsScrollPositionUnderAPopup) {
    GiveEveryProp();
    Play("trigger GoToInventoryCollection\nwait-view InventoryCollectionPopup\nwait 0.3");
    const auto grid = TopView().GetComponentInChildren<ScrollGrid>();
    grid->SetNormalisedScrollPosition(0.4f);
    Play("wait 0.1");
    const int first = grid->FirstVisibleIndex();
    // At index 0 a grid that had jumped back to the top would look the same as one that kept its
    // place.
    ASSERT_GT(first, 0);

    Open<FurnitureLevelUpPopup::EnterParams>("GoToFurnitureLevelUpPopup", "FurnitureLevelUpPopup", TealSofa);
    Play("back\nwait-view InventoryCollectionPopup\ntap Storage\nwait-view InventoryScreen");
    Play("back\nwait-view InventoryCollectionPopup\nwait 0.3");
    // The pointer was taken before the other screens opened, so the collection has to stay alive
    // beneath them as well as keep its position.
    EXPECT_NEAR(grid->NormalisedScrollPosition(), 0.4f, 0.01f);
    EXPECT_EQ(grid->FirstVisibleIndex(), first);
}

// Stacks storage, filter and a second storage, then goes back through them one at a time. Closing
// the upper copy must not empty the cells of the lower one, which still has to show four parts
// held of the three needed.
TEST_F(ItemScreens, TheStorageKeepsItsCellsUnderOtherPopupsAndASecondCopyOfItself) {
    Play(R"(admin PATCH debug_inventory {"items":{"20023":4}}
            trigger GoToInventory
            wait-view InventoryScreen
            tap Filter
            wait-view FilterPopup
            trigger GoToInventory
            wait-view InventoryScreen
            back
            wait-view FilterPopup
            back
            wait-view InventoryScreen
            expect "4/3"
            back
            wait-view SanctuaryScreen)");
    // Both copies are closed by now, so no instance may be left registered.
    EXPECT_FALSE(InventoryScreen::Instance());
}

TEST_F(ItemScreens, TheFilterTakesFiveTagsAtMostAndActsBeforeItIsApplied) {
    GiveEveryProp();
    // Seven required tags are more than the filter accepts. The optional 2307 is Modest, which the
    // popup must not offer.
    const PhotoRequirement task{.SubmissionID = "1_1",
                                .Source = PhotoRequirement::RequirementSource::PhotoNode,
                                .RequiredTags = {2301, 2302, 2303, 2304, 2305, 2306, 5001},
                                .OptionalTags = {2307}};
    GameContext::Instance()->PhotoRequirementManager->SetRequirements({std::make_shared<PhotoRequirement>(task)});
    Play(R"(trigger GoToFilter
            wait-view FilterPopup
            wait 0.4
            expect-not "Modest"
            expect-not "Dual Tone"
            tap "Contemporary")");
    const FilterManager& filter = FilterManager::Current();
    // Apply has not been tapped yet; the selection alone makes the filter active.
    EXPECT_TRUE(filter.FiltersActive());

    // With Contemporary these make six, so Sleek is turned away and five tags stay selected.
    for (const char* tag : {"Vintage", "Conventional", "Quirky", "Cosy", "Sleek"}) Play(fmt::format("tap \"{}\"", tag));
    EXPECT_THAT(filter.SelectedTagIDs(), ElementsAre(2301, 2302, 2303, 2304, 2305));
    // The names of the chosen tags must follow the language. English has to return before the next
    // tap, which finds its button by its English name.
    Play("language french\nexpect \"Contemporain,\"\nexpect \"Rétro,\"\nlanguage english");
    // Giving up one tag takes the notice about the limit away again and leaves four to apply.
    Play(
        "expect \"up to five\"\ntap \"Contemporary\"\nexpect-not \"up to five\"\ntap Apply\nwait-view SanctuaryScreen");
    EXPECT_GT(filter.FilteredItemsCount(), 0);
    EXPECT_FALSE(filter.Passes(10012));
    EXPECT_TRUE(filter.Passes(TealSofa));
}

TEST_F(ItemScreens, ACraftedPropStandsOnShowWithoutItsSeats) {
    Open<CraftRedeemPopup::EnterParams>("CraftRedeemPopup", "CraftRedeemPopup",
                                        Data::PropDatabase::Instance()->GetPropByID(10033));
    ShootInEveryLanguage("crafted");
    // The display set is expected to be the last root in the popup's scene.
    const auto set = TopView().GetScene().Roots().back();
    EXPECT_EQ(set->Find("Turntable")->ChildCount(), 1);
    // Inactive objects are searched too, so a seat that was merely switched off would also fail.
    EXPECT_FALSE(set->GetComponentInChildren<CatSpawnPoint>(Inactive::Include));
}

TEST_F(ItemScreens, TheHowToPopupsShowOnlyTheWaysThatAreOpen) {
    HowToGetPartsPopup::GetPartsEnterParams lockedBlueprint;
    lockedBlueprint.ItemID = 20014;
    // Two ways are flagged, so two cards are due and the one about offers must stay away.
    lockedBlueprint.ObtainMethod = ObtainMethod::NodeGacha | ObtainMethod::Gacha;
    Open<HowToGetPartsPopup::GetPartsEnterParams>("GoToHowToGetParts", "HowToGetPartsPopup", lockedBlueprint);
    ShootInEveryLanguage("how-to-get-parts");
    Play(R"(expect "Try your luck"
            expect-not "offers"
            expect "on the map")");
    // The blueprint's task is still locked: its card goes when its Go finds nowhere to lead.
    Play(R"(tap Map/Go
            expect-not "on the map"
            back
            wait-view SanctuaryScreen
            trigger GoToHowToImprove
            wait-view HowToImprovePopup
            wait 0.4)");
    ShootInEveryLanguage("how-to-improve");
    // Go must open the store on its Gacha tab and not merely open the store.
    Play("tap Gacha/Go\nwait-view StorePopup\nwait 1.2");
    EXPECT_EQ(GameContext::Instance()->StorePopup->CurrentTab(), StoreTabs::Gacha);
}

}  // namespace
