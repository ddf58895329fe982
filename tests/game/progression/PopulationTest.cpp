/*
 * Drives the population popup with scripted play and checks which step it offers, how its lock row
 * reads and what a purchase reports. The popup is opened by triggering its flow with launch
 * parameters, by the HUD's plus, or through the no-room popup, and a script waits for the view
 * before the popup's object is read. Two tests load a shorter cost table that ends at the player's
 * limit of 6, which leaves no step to buy. Purchases need the level raised and soft currency
 * granted beforehand.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/loading/LoadingSpinnerPopup.h"
#include "game/app/params/PopulationPopupParams.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/economy/CostTables.h"
#include "game/hud/HudTest.h"
#include "game/model/VOSKUser.h"
#include "game/progression/PopulationPopup.h"
#include "lib/text/SmartText.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// The population popup over the home, against the real server and its steps of 6, 8, 10 and more cats.
class Population : public HudTest {
protected:
    // The context and data set here come back through the upgrade event, which is how the first
    // test can expect "CatProfile" and 7 after buying. The closing wait lets the popup settle
    // before a test reads or taps it.
    void Open() {
        auto params = std::make_shared<PopulationPopupParams>();
        params->LaunchContext = "CatProfile";
        params->LaunchContextData = 7;
        FlowManager::Instance()->Trigger("GoToPopulationPopup", params);
        Play("wait-view PopulationPopup\nwait 0.5");
    }
    // The cast result is dereferenced unchecked, so the population popup must already be the
    // current view.
    static PopulationPopup& Popup() { return *FlowManager::Instance()->CurrentView().As<PopulationPopup>(); }
};

TEST_F(Population, ALevelLockedStepShowsItsFollowersAndABoughtStepMakesWayForTheNext) {
    std::vector<std::pair<std::string, std::optional<int>>> upgraded;
    PopulationPopup::OnPopulationUpgraded().Subscribe(
        nullptr, [&](const std::string& context, std::optional<int> data) { upgraded.emplace_back(context, data); });
    Open();
    EXPECT_EQ(Popup().NextStep()->TotalPopulation, 8) << "the first step above a limit of 6";
    Play("expect \"Opens at\"\nexpect \"50\"");

    Play("back");
    // Level 2 removes the lock from the step to 8. The level-up popup this raises has to be
    // dismissed first, because the popup is opened again from the home.
    Admin("debug_user_xp", R"({"level": 2, "xp": 0})");
    Play("wait-view ProgLevelUpPopup\ntap Continue\nwait-view SanctuaryScreen");
    SetWallet(R"("Soft": 5000)");
    Open();
    Play("expect-not \"Opens at\"\ntap Increase\nwait 1");
    // One second after the tap the reply has arrived but input is still held; two seconds later
    // the limit reads 8 and the popup has moved on to 10.
    EXPECT_GT(EnableInputScope::DisableInputCount(), 0) << "held while the limit grows";
    EXPECT_FALSE(LoadingSpinnerPopup::Instance()->Enabled()) << "the answer has come";
    Play("wait 2");
    EXPECT_EQ(VOSKUser::Current()->PopulationLimit(), 8);
    EXPECT_EQ(Popup().NextStep()->TotalPopulation, 10) << "the price and the lock of the next step at once";
    Play("expect \"Opens at\"\nexpect \"130\"");
    ASSERT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(upgraded[0].first, "CatProfile");
    EXPECT_EQ(upgraded[0].second, 7);
}

// The lock's words, the followers' mark and their count read as one line, in every language: no gap wider than the
// row's own spacing between them.
TEST_F(Population, TheLockReadsAsOneLine) {
    Open();
    SceneObject& locked = Within(Popup().Object(), "Locked");
    // A text's rect can be wider than its words, so the edges come from the preferred width laid
    // around the rect's centre: a centre of 100 and a width of 40 give 80 and 120. This holds only
    // for text centred in its rect.
    const auto ink = [&](std::string_view part) {
        SceneObject& object = Within(locked, part);
        const Rect rect = RectTransform::Of(object).ScreenRect();
        const float width = object.GetComponent<Ombrel::UI::SmartText>()->PreferredWidth();
        return std::pair{rect.Centre().x - width / 2, rect.Centre().x + width / 2};
    };
    for (const std::string language : {"english", "french", "arabic"}) {
        Play("language " + language + "\nwait 0.2");
        const Rect icon = RectTransform::Of(locked.Child(1)).ScreenRect();
        auto [wordsLeft, wordsRight] = ink("Words");
        auto [countLeft, countRight] = ink("Followers");
        // Arabic mirrors the row, with the count left of the icon and the words right of it.
        // Swapping the edges lets the same two checks measure the gap on either side of the icon.
        if (language == "arabic") {
            std::swap(wordsLeft, countLeft);
            std::swap(wordsRight, countRight);
        }
        EXPECT_LE(icon.Min().x - wordsRight, 24) << language;
        EXPECT_LE(countLeft - icon.Max().x, 24) << language;
    }
    Play("language english");
}

TEST_F(Population, TheLastStepLeavesNothingToBuy) {
    // The rows are loaded under the name the table itself reports, so they replace the one the
    // popup reads. Its highest total, 6, equals the player's limit, and with no row above that
    // NextStep() is null.
    BalancingData::InUse().Load(
        Json::Object{{std::string(BalancingData::InUse().Get<PopulationUpgradeCostsBalancingData>().SQLTableName()),
                      Json::Parse(R"([{"total_population": 4}, {"total_population": 6}])")}});
    Open();
    EXPECT_EQ(Popup().NextStep(), nullptr);
    Play("expect \"Your home is as big as it gets\"\nexpect-not \"Opens at\"");
}

TEST_F(Population, TheHudsPlusOpensItFromTheHome) {
    std::vector<std::string> contexts;
    PopulationPopup::OnPopulationUpgraded().Subscribe(
        nullptr, [&](const std::string& context, std::optional<int>) { contexts.push_back(context); });
    Admin("debug_user_xp", R"({"level": 2, "xp": 0})");
    Play("wait-view ProgLevelUpPopup\ntap Continue\nwait-view SanctuaryScreen");
    SetWallet(R"("Soft": 5000)");
    // Three seconds cover both the server's reply and the growth of the limit that follows it. The
    // HUD supplies its own launch context, "Frame", which the event must carry.
    Play("tap MoreCats/Plus\nwait-view PopulationPopup\nwait 0.5\ntap Increase\nwait 3");
    EXPECT_EQ(VOSKUser::Current()->PopulationLimit(), 8);
    EXPECT_THAT(contexts, testing::ElementsAre("Frame"));
}

// The no-room popup of the nursery offers room for more only while a step is left to buy.
TEST_F(Population, TheNoRoomPopupLeadsToTheNextStep) {
    FlowManager::Instance()->Trigger("NotEnoughSpace");
    Play(R"(wait-view NotEnoughSpacePopup
            wait 0.5
            expect "Make room for more cats"
            tap Buttons/MakeRoom
            wait-view PopulationPopup
            wait 0.5
            expect "Opens at")");

    Play("back\nwait-view SanctuaryScreen");
    // The table is swapped while the popup is closed, so the second opening is judged against a
    // list with nothing above 6 and offers rehoming instead.
    BalancingData::InUse().Load(
        Json::Object{{std::string(BalancingData::InUse().Get<PopulationUpgradeCostsBalancingData>().SQLTableName()),
                      Json::Parse(R"([{"total_population": 4}, {"total_population": 6}])")}});
    FlowManager::Instance()->Trigger("NotEnoughSpace");
    Play(R"(wait-view NotEnoughSpacePopup
            wait 0.5
            expect "Rehome a cat"
            expect-not "Make room"
            tap "OK"
            wait-view SanctuaryScreen)");
}

}  // namespace
