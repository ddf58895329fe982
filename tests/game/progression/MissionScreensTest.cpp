/*
 * Checks missions from the server's data to the screen: the empty state, claims, tiers, timers,
 * reward pages, titles and the toast. Most tests put missions into the game's own manager, by
 * login or by handing it JSON in the server's form, then open the screen and compare its card with
 * the manager. Full data replaces the list, while partial data changes single fields of a mission
 * or objective already there. The two plain tests at the end of their groups need no screen and
 * check only which text key is chosen.
 */
#include "engine/animation/Animator.h"
#include "engine/base/Json.h"
#include "engine/canvas/RectTransform.h"
#include "game/app/input/EnableInputScope.h"
#include "game/hud/HudTest.h"
#include "game/model/ServerTime.h"
#include "game/model/TimerUI.h"
#include "game/model/VOSKUser.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionViews.h"
#include "game/progression/missions/MissionsScreen.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// The missions screen, reached as a notification's link reaches it, over missions handed to the game's own list.
class MissionScreens : public HudTest {
protected:
    static MissionManager& Missions() { return *GameContext::Instance()->MissionManager; }
    // This works only while the missions screen is the current view; Card and Tiers go through it,
    // so the same holds for them.
    static MissionsScreen& Screen() { return *FlowManager::Instance()->CurrentView().As<MissionsScreen>(); }
    static MissionCardUI& Card() { return *Screen().Cards().front(); }
    static UserMissionRewardsDisplay& Tiers() {
        return *Card().Object().GetComponentInChildren<UserMissionRewardsDisplay>();
    }

    /// Tiers at 10, 20 and 30 with 15 reached; a breed objective 2 of 5 that pays node 1-5's reward, and a photo one
    /// done.
    void HandOutMissions() {
        // In reward_id, hyphens part the tiers, and a colon parts the progress needed from the
        // reward's id: "10:node_1_1" pays node_1_1 at 10. The done objective is listed second on
        // purpose of the order check, which expects it first on the card.
        Missions().OnCombinedDataRecieved(Json::Parse(R"({
            "missions_full": [{"id": 7, "reward_id": "10:node_1_1-20:node_1_2-30:node_1_3", "objective_value": 15,
                               "claimed_obj_value": 0, "daily_reset": 1767297600, "weekly_reset": 1767297600}],
            "objectives_full": [
                {"id": 70, "mission_id": 7, "count": 5, "current_count": 2, "objective_type": 1,
                 "objective_subtype": 11, "reward_id": "node_1_5"},
                {"id": 71, "mission_id": 7, "count": 1, "current_count": 1, "objective_type": 5,
                 "objective_subtype": 51, "reward_id": "node_1_1"}]})")
                                              .AsObject());
    }
};

TEST_F(MissionScreens, WithoutMissionsTheScreenSaysSoAndBackLeadsHome) {
    Play("trigger GoToMissions\nwait-view Missions\nwait 0.5");
    // The empty list arrives while the screen is already open, so the card drawn for the login's
    // mission must go and the message take its place.
    Missions().OnCombinedDataRecieved(Json::Parse(R"({"missions_full": [], "objectives_full": []})").AsObject());
    Play("wait 0.2\nexpect \"No missions right now\"");
    // The screen keeps its first card object even without missions and only hides it, so Card can
    // still be called here.
    EXPECT_FALSE(Card().Object().IsActiveSelf());
    Play("back\nwait-view SanctuaryScreen");
}

TEST_F(MissionScreens, TheServersMissionIsClaimedObjectiveByObjectiveAndThenItsTier) {
    // The test stops here if the list is empty, since front() on the next line needs an entry.
    ASSERT_EQ(Missions().Missions().size(), 1u) << "dealt at login";
    const int mission = Missions().Missions().front()->ID;
    // This completes the mission on the server. The client holds the old counts until the screen
    // opens and fetches them.
    Admin("missions/complete_mission", fmt::format(R"({{"mission_id": {}}})", mission));
    Play("trigger GoToMissions\nwait-view Missions\nwait 0.5\nexpect \"Breed a kitten\"");
    const auto objectives = Missions().GetObjectivesForMission(mission);
    ASSERT_EQ(objectives.size(), 5u);
    EXPECT_TRUE(std::ranges::all_of(objectives, [](const auto& objective) { return objective->IsComplete(); }))
        << "the screen asked the server again";

    const int coins = VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft);
    Play("tap \"Breed a kitten\"\nwait-view RewardPopup\ntap Collect\nwait-view Missions");
    // The objectives were fetched before the claim, yet they must show it: the list points at the
    // manager's own objectives and does not hold copies.
    const auto claimed =
        std::ranges::find_if(objectives, [](const auto& o) { return o->BalancingObjectiveID == "breed_1"; });
    ASSERT_NE(claimed, objectives.end());
    EXPECT_TRUE((*claimed)->Claimed);
    // The mission's value rises by one for each objective claimed, whatever the objective's own
    // count is.
    EXPECT_EQ(Missions().GetMissionWithID(mission)->ObjectiveValue, 1);
    EXPECT_EQ(VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft), coins + 40);
    EXPECT_FALSE(Missions().GetMissionWithID(mission)->RewardsToCollect());

    // These four claims and the one above bring the value to 5, where the first tier lies.
    for (const char* text :
         {"Breed 3 kittens", "Breed with a visitor", "Earn 400 coins", "Enter a photo in an event"}) {
        Play(fmt::format("tap \"{}\"\nwait-view RewardPopup\ntap Collect\nwait-view Missions", text));
    }
    ASSERT_TRUE(Missions().GetMissionWithID(mission)->RewardsToCollect()) << "five claims reach the first tier";
    Play("tap Claim\nwait-view RewardPopup\ntap Collect\nwait-view Missions");
    // Claiming the tier raises the claimed value to the value reached, 5, so nothing is left to
    // collect.
    EXPECT_EQ(Missions().GetMissionWithID(mission)->ClaimedObjValue, 5);
    EXPECT_FALSE(Missions().GetMissionWithID(mission)->RewardsToCollect());
    // The level that those claims reached leaves the way out open.
    Play("back\nwait-view SanctuaryScreen");
}

TEST_F(MissionScreens, ASkipAfterVideosBringsTheDailyResetForwardWithInputOffMeanwhile) {
    ASSERT_EQ(Missions().Missions().size(), 1u);
    const int mission = Missions().Missions().front()->ID;
    // The time is copied before the skip, because the mission itself is changed by it.
    const DateTime before = Missions().Missions().front()->NextDailyRefresh;
    Missions().SkipMission(mission, SkipTimerModes::PartialIVI, 1);
    Play("wait 0.6");
    EXPECT_EQ(Missions().GetMissionWithID(mission)->NextDailyRefresh, before - TimeSpan::FromSeconds(3600))
        << "the first video's step, though it names the second";
    // A count of zero shows that each switching off of the input was matched by a switching on;
    // otherwise the player could not tap.
    EXPECT_EQ(EnableInputScope::DisableInputCount(), 0);
}

TEST_F(MissionScreens, TiersStandAlongTheBarWhichFillsWithProgressAndObjectivesShowWhatIsLeft) {
    HandOutMissions();
    Play("trigger GoToMissions\nwait-view Missions\nwait 0.5");
    // Both resets are set in the handed-out data, and the weekly one decides the title.
    Play(
        "expect \"Weekly missions\"\nexpect-not \"Daily missions\"\nexpect \"Breed 5 kittens\"\nexpect "
        "\"2/5\"\nexpect-not \"No missions\"");

    // Markers at a third, two thirds and the right end of the bar; the bar half full at 15 of 30.
    const auto markers = Tiers().Markers();
    ASSERT_EQ(markers.size(), 3u);
    const Rect bar = markers[0]->Object().Parent()->GetComponent<RectTransform>()->GetRect();
    for (size_t i = 0; i < 3; ++i) {
        // The marker's distance from the bar's left end over the bar's width. On a bar from -150
        // to 150, a marker at -50 gives 100 / 300, the first third.
        const float share = (markers[i]->Object().LocalPosition().x - bar.Min().x) / bar.width;
        EXPECT_NEAR(share, (static_cast<float>(i) + 1) / 3, 0.001f) << i;
    }
    EXPECT_FLOAT_EQ(Tiers().Fill(), 0.5f);
    // At 15 the tier at 10 can be collected and the one at 20 cannot. Nothing is marked as
    // collected, since the claimed value is 0.
    EXPECT_TRUE(markers[0]->GetBool("ReadyToCollect"));
    EXPECT_FALSE(markers[1]->GetBool("ReadyToCollect"));
    EXPECT_FALSE(markers[0]->GetBool("Collected"));

    // Read from the right, the bar fills from the right, its first tier nearest, and the claim stands on the left.
    const auto x = [](const Component& part) { return RectTransform::Of(part.Object()).ScreenRect().Centre().x; };
    SceneObject& claim = Within(Card().Object(), "Claim");
    EXPECT_LT(x(*markers[0]), x(*markers[2]));
    Play("language arabic\nwait 0.2");
    EXPECT_GT(x(*markers[0]), x(*markers[2]));
    // In Arabic the last tier is the leftmost, so the claim's right edge must lie left of it.
    EXPECT_LT(RectTransform::Of(claim).ScreenRect().Max().x, x(*markers[2]));
    // The bar is turned for Arabic, but a positive world scale shows that the gifts on it are
    // turned back.
    EXPECT_GT(markers[0]->Object().WorldScale().x, 0) << "its gift is not drawn mirrored";
    EXPECT_GT(claim.WorldScale().x, 0);
    Play("language english\nwait 0.2");

    // Done objectives first; only an objective of more than one step shows what is left.
    const auto& lines = Card().Objectives();
    ASSERT_GE(lines.size(), 2u);
    // Objective 71 has 1 of 1 and goes before 70 with 2 of 5, though the data lists them the other
    // way round.
    EXPECT_EQ(lines[0]->CurrentObjective()->ID, 71);
    EXPECT_FALSE(Within(lines[0]->Object(), "ToGo").IsActiveSelf());
    EXPECT_TRUE(Within(lines[1]->Object(), "ToGo").IsActiveSelf());

    // The same mission a step further: the bar moves there, it does not jump.
    Missions().OnPartialMissionRecieved(Json::Parse(R"({"id": 7, "objective_value": 16})"));
    Play("wait 0.1");
    // After a tenth of a second the fill must lie strictly between 0.5 and 0.533. A jump would
    // fail the upper limit, a bar that has not started the lower one.
    EXPECT_LT(Tiers().Fill(), 16.0f / 30);
    EXPECT_GT(Tiers().Fill(), 0.5f);
    Play("wait 1");
    EXPECT_NEAR(Tiers().Fill(), 16.0f / 30, 0.001f);

    Play("shot missions.jpg");
}

TEST_F(MissionScreens, ACardCountsDownToTheResetThatStartsItsMissionAgain) {
    // The resets are counted from the server's time, and the timers' ends are compared with it to
    // the second.
    const long long now = Utils::GetServerTime().ToUnixSeconds();
    Missions().OnCombinedDataRecieved(Json::Parse(fmt::format(R"({{
        "missions_full": [{{"id": 7, "reward_id": "10:node_1_1", "objective_value": 0, "claimed_obj_value": 0,
                            "daily_reset": {0}, "weekly_reset": {1}}}],
        "objectives_full": [{{"id": 70, "mission_id": 7, "count": 5, "current_count": 2, "objective_type": 1,
                              "objective_subtype": 11, "reward_id": "node_1_5"}}]}})",
                                                              now + 3600, now + 5 * 86400))
                                          .AsObject());
    Play("trigger GoToMissions\nwait-view Missions\nwait 0.5");
    // A null result means that the timer's object is switched off, so one call tells both whether
    // it shows and when it ends.
    const auto shown = [](const char* name) -> const TimerUI* {
        const SceneObject& timer = Within(Card().Object(), name);
        return timer.IsActiveSelf() ? timer.GetComponent<TimerUI>().Get() : nullptr;
    };
    // A weekly mission deals new objectives at its daily reset as well.
    ASSERT_NE(shown("DailyTimer"), nullptr);
    EXPECT_EQ(shown("DailyTimer")->EndTime().ToUnixSeconds(), now + 3600);
    ASSERT_NE(shown("WeeklyTimer"), nullptr);
    EXPECT_EQ(shown("WeeklyTimer")->EndTime().ToUnixSeconds(), now + 5 * 86400);

    // The new data reaches the open screen. A weekly reset of 0 means there is none, so the weekly
    // timer must go while the daily one keeps its end.
    Missions().OnCombinedDataRecieved(Json::Parse(fmt::format(R"({{
        "missions_full": [{{"id": 7, "reward_id": "10:node_1_1", "objective_value": 0, "claimed_obj_value": 0,
                            "daily_reset": {0}, "weekly_reset": 0}}],
        "objectives_full": []}})",
                                                              now + 3600))
                                          .AsObject());
    Play("wait 0.2");
    ASSERT_NE(shown("DailyTimer"), nullptr);
    EXPECT_EQ(shown("DailyTimer")->EndTime().ToUnixSeconds(), now + 3600);
    EXPECT_EQ(shown("WeeklyTimer"), nullptr);
}

TEST(MissionTitles, AMissionIsNamedByThePeriodAfterWhichItStartsAgain) {
    for (const auto& [data, key] : std::vector<std::pair<const char*, const char*>>{
             {R"({"id": 1, "daily_reset": 1767297600})", "missions.default_mission_title"},
             {R"({"id": 2, "daily_reset": 1767297600, "weekly_reset": 1767816000})", "missions.weekly_mission_title"},
             {R"({"id": 3, "weekly_reset": 1767816000})", "missions.weekly_mission_title"},
             {R"({"id": 4, "daily_reset": 1767297600, "weekly_reset": 0})", "missions.default_mission_title"},
         }) {
        // A weekly reset decides the title whenever it is set, with or without a daily one. The
        // fourth case has it at 0, which counts as not set, so the default title is used.
        EXPECT_EQ(MissionLocaliser::GetMissionTitle(Mission(Json::Parse(data))), key) << data;
    }
}

TEST_F(MissionScreens, ARewardThatDoesNotFitTurnsItsPagesAndTheWayInLeadsToTheNextObjective) {
    HandOutMissions();
    Play("trigger GoToMissions\nwait-view Missions\nwait 0.5");
    // Node 1-5 pays coins, gems and two items: four elements, two to a page.
    const auto& rewards = *Card().Objectives()[1]->Object().GetComponentInChildren<MissionCardRewardsUI>();
    ASSERT_EQ(rewards.ValidItems().size(), 4u);
    EXPECT_EQ(rewards.Pages(), 2);
    // Counts the items that are switched on. The list of valid items keeps all four, and a page
    // only shows two of them.
    const auto shown = [&] {
        return std::ranges::count_if(rewards.ValidItems(), [](const auto& item) { return item->IsActiveSelf(); });
    };
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(rewards.PageIndex(), 0);
    // The page turns by itself within this time. On the second page the third item is on and the
    // first is off.
    Play("wait 3.2");
    EXPECT_EQ(rewards.PageIndex(), 1);
    EXPECT_TRUE(rewards.ValidItems()[2]->IsActiveSelf());
    EXPECT_FALSE(rewards.ValidItems()[0]->IsActiveSelf());
    // After the last of two pages the index goes back to 0 and does not stop or run on to 2.
    Play("wait 3.2");
    EXPECT_EQ(rewards.PageIndex(), 0) << "round again";

    // The breed is the mission's open objective, and no stall breeds: the parents are chosen next.
    Play("tap Go\nwait-view BreedingSelect 10");
}

TEST_F(MissionScreens, TheToastKeepsEachObjectiveThatMovedOnceAndNeverShows) {
    HandOutMissions();
    // The toast is built after the missions are handed out, so only the partial updates below can
    // fill its queue.
    const auto toast = Build("components: [MissionToastUI]")->GetComponent<MissionToastUI>();
    // Objective 70 moves from 2 to 3 and then to 4 but is queued once. Objective 71 was at 1 of 1
    // already, so its update is no movement.
    Missions().OnPartialObjectivesRecieved(Json::Parse(R"([{"id": 70, "current_count": 3}])").AsArray());
    Missions().OnPartialObjectivesRecieved(Json::Parse(R"([{"id": 70, "current_count": 4}])").AsArray());
    Missions().OnPartialObjectivesRecieved(Json::Parse(R"([{"id": 71, "current_count": 1}])").AsArray());
    ASSERT_EQ(toast->Queue().size(), 1u) << "once each, and not the objective that was done before";
    EXPECT_EQ(toast->Queue().front()->ID, 70);
    Play("wait 3");
    EXPECT_FALSE(toast->Showing());
    // The mission exists in the manager, as it was handed out above, but the toast gives nothing
    // for it.
    EXPECT_EQ(toast->GetMission(7), nullptr);
}

TEST(MissionTexts, ObjectiveKeysNameTheSubtypeItsValuesAndItsNumber) {
    Objective objective;
    objective.Subtype = ObjectiveSubtype::breed_x_times;
    // A count of 1 picks the singular key and 4 the plural one; the subtype's name stands in the
    // middle of both.
    objective.Count = 1;
    EXPECT_EQ(MissionLocaliser::LocaliseObjective(objective), "missions.objectives.breed_x_times_singular");
    objective.Count = 4;
    EXPECT_EQ(MissionLocaliser::LocaliseObjective(objective), "missions.objectives.breed_x_times_plural");
    objective.Subtype = ObjectiveSubtype::photo_x_list;
    // The value "12-7" puts value_2 into the key. The count is still 4 from above, so the key ends
    // in plural.
    objective.ObjectiveValue1 = "12-7";
    EXPECT_EQ(MissionLocaliser::LocaliseObjective(objective), "missions.objectives.photo_x_list_value_2_plural");
}

}  // namespace
