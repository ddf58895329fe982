/*
 * Checks the badges on the home screen's buttons: what counts as new, what is remembered on disk
 * and what each number counts. The tests change items or the wallet, act on the badging manager
 * and then read either the manager, the badge objects or the stored text. Not each badge follows a
 * change at once, so some tests refresh it or leave the screen and return before they look.
 */
#include "HudTest.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/tutorial/NUFManager.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerProfile.h"

namespace {

// The first is already owned at the start and so counts as seen; the other two arrive during a
// test.
constexpr int StartingSofa = 10011, CornerSofa = 10012, ChaiseLongue = 10013;

class Badging : public HudTest {
protected:
    static BadgingManager& Manager() { return *Context().BadgingManager; }
    static SceneObject& Badge(std::string_view name) { return Within(Hud().Object(), name); }
};

TEST_F(Badging, OnlyWhatArrivesAfterTheLoginIsNewAndThatSurvivesARestart) {
    EXPECT_TRUE(Manager().HaveSeenItem(StartingSofa));
    SetItems(R"("10012": 1, "10013": 1)");
    // One item is cleared and the other left new, so the restart has to bring back both states.
    Manager().ClearItemFromBadgeList(ChaiseLongue);
    Manager().SetVisitorBadge();

    Play("restart\nwait-view SanctuaryScreen");
    EXPECT_FALSE(Manager().HaveSeenItem(CornerSofa));
    EXPECT_TRUE(Manager().HaveSeenItem(ChaiseLongue));
    EXPECT_TRUE(Badge("BreedingBadge/Visitor").IsActiveSelf());
}

TEST_F(Badging, APauseWritesTheRecordToDisk) {
    SetItems(R"("10012": 1)");
    Play("pause");
    EXPECT_FALSE(Ombrel::Core::KVS::DefaultSave::Instance()->HasUnsavedModifications());
    // The whole text is compared, so the names of the fields, their spelling and their order are
    // part of the saved format.
    EXPECT_EQ(PlayerProfile::GetString("vosk:badging:blueprints"),
              R"({"FrameNew":false,"SlotNew":[],"PropNew":[10012],"FrameCount":false,"FrameBadgePropIds":[],)"
              R"("SeenBuilablePropIDs":[]})");
}

TEST_F(Badging, CountsTheBuildableFurnitureThatHasNotBeenShown) {
    SetItems(R"("20012": 2)");
    Manager().SetFurnitureCountBadgesAsSeen();
    EXPECT_FALSE(Badge("FurnitureBadge").IsActiveSelf());

    SetItems(R"("20013": 3, "20014": 5)");
    EXPECT_TRUE(Badge("FurnitureBadge").IsActiveSelf());
    // Counts kinds and not pieces: 3 of one and 5 of another make 2.
    EXPECT_EQ(HudText("FurnitureBadge/Count/Disc/Label"), "2");

    // The new-user flow holds a badge back only until it is complete.
    NUFManager::Get()->ResetTutorial(std::string(NUFManager::EndTutorial));
    NUFManager::SetCanShowBadge(BadgeFeature::Furniture, false);
    Hud().RefreshCustomizeBadge();
    EXPECT_FALSE(Badge("FurnitureBadge").IsActiveSelf());
}

TEST_F(Badging, TheHomesCatAndCollectionButtonsCountWhatCanLevelUpEachTimeTheyShow) {
    // A new player's coins pay for both cats' next level and for the next level of each starting prop.
    EXPECT_EQ(HudText("CatsBadge/Count/Disc/Label"), "2");
    EXPECT_EQ(HudText("ItemsBadge/Count/Disc/Label"), "12");

    SetWallet(R"("Soft": 0)");
    EXPECT_TRUE(Badge("CatsBadge").IsActiveSelf()) << "counted as the buttons show, not at each change of the wallet";
    // Leaving for the nursery and coming back shows the buttons again, which is when the badges
    // are counted.
    Play("tap \"Breed\"\nwait-view NurseryScreen\nback\nwait-view SanctuaryScreen\nwait 0.5");
    EXPECT_FALSE(Badge("CatsBadge").IsActiveSelf());
    EXPECT_FALSE(Badge("ItemsBadge").IsActiveSelf());
}

TEST_F(Badging, TheStoreAnnouncesEachBatchOnceAndThenCountsItsTokens) {
    SetItems(R"("4011": 3, "4012": 2)");
    Manager().SetMarketFOMOBadge(100);
    Hud().RefreshMarketBadge();
    EXPECT_TRUE(Badge("MarketBadge/New").IsActiveSelf());

    Manager().ClearMarketFOMOBadge(100);
    EXPECT_FALSE(Badge("MarketBadge/New").IsActiveSelf());
    // Here the pieces are added up: 3 + 2 = 5.
    EXPECT_EQ(HudText("MarketBadge/Count/Disc/Label"), "5 free");

    // The batch cleared above stays quiet when it is set again; only another number, 200, is news.
    Manager().SetMarketFOMOBadge(100);
    EXPECT_FALSE(Manager().ShouldShowMarketFOMOBadge());
    Manager().SetMarketFOMOBadge(200);
    EXPECT_TRUE(Manager().ShouldShowMarketFOMOBadge());
}

TEST_F(Badging, StoresEachSeenTrendOnceAndForgetsThoseThatEnded) {
    // 4 is marked twice but stored once.
    for (const int trend : {4, 9, 4}) Manager().MarkTrendAsSeen(trend);
    Play("wait 0.1");
    EXPECT_EQ(PlayerProfile::GetString("vosk:badging:trends"), "4:9");

    // The order matters: leaving 4 out here makes the manager forget it, so the next line reports
    // it as new although it was seen before.
    EXPECT_FALSE(Manager().EvaluateTrendBadges({9}));
    EXPECT_TRUE(Manager().EvaluateTrendBadges({4, 9}));
}

}  // namespace
