/*
 * Feeds a mission manager fixed server replies and checks what later, partial ones change. The
 * fixture's constructor sends one full reply, so each test starts from the same two missions.
 * Partial replies are merged by id into what the manager holds, and a mission completed that way
 * is announced through an event whose ids the fixture collects.
 */
#include "engine/scene/SceneObject.h"
#include "game/balancing/BalancingTest.h"
#include "game/progression/missions/MissionManager.h"
#include "lib/storage/PlayerProfile.h"

namespace {

/// Two missions of the server: one of two objectives, one of none.
class Missions : public BalancingTest {
protected:
    Missions() {
        m_missions = Build("components: [MissionManager]")->GetComponent<MissionManager>();
        // Subscribed before the first data goes in, so a completion announced during loading would
        // be recorded too. The tests rely on none being announced then, even for mission 8, which
        // counts as complete from the start.
        m_missions->OnMissionLevelUpdate.Subscribe(
            nullptr, [this](const std::shared_ptr<Mission>& mission, MissionManager::MissionANXLevel level) {
                if (level == MissionManager::MissionANXLevel::Completed) {
                    m_completed.push_back(mission->ID);
                }
            });
        // The reward string holds threshold:id pairs joined by dashes, out of order on purpose.
        // Objective 71 is already done at 1 of 1, so mission 7 waits on objective 70 alone, at 1
        // of 3.
        m_missions->OnCombinedDataRecieved(Json::Parse(R"({
            "missions_full": [
                {"id": 7, "balancing_mission_id": "weekly", "reward_id": "20:b-10:a-30:c", "objective_value": 15,
                 "claimed_obj_value": 0},
                {"id": 8, "reward_id": "5:x"}],
            "objectives_full": [
                {"id": 70, "mission_id": 7, "count": 3, "current_count": 1},
                {"id": 71, "mission_id": 7, "count": 1, "current_count": 1, "objective_type": 5,
                 "objective_value_1": "12-x-7"}]})")
                                               .AsObject());
    }

    Handle<MissionManager> m_missions;
    std::vector<int> m_completed;
};

TEST_F(Missions, TiersSortByThresholdAndTheLargestNeverShrinks) {
    const auto mission = m_missions->GetMissionWithID(7);
    ASSERT_TRUE(mission);
    ASSERT_EQ(mission->Rewards.size(), 3u);
    EXPECT_EQ(mission->Rewards[0].RewardID, "a");
    EXPECT_EQ(mission->Rewards[2].Threshold, 30);
    EXPECT_EQ(mission->RewardMax, 30);
    EXPECT_TRUE(mission->RewardsToCollect()) << "10 lies above 0 and within 15";
    // With 10 claimed and a value of 15, a tier must lie above 10 and within 15 to be collectable.
    // Neither the new 5 nor the old 20 and 30 does.
    mission->LoadFromData(Json::Parse(R"({"reward_id": "5:x", "claimed_obj_value": 10})").AsObject());
    EXPECT_EQ(mission->RewardMax, 30);
    EXPECT_EQ(mission->ClaimedObjValue, 10);
    EXPECT_EQ(mission->ObjectiveValue, 15) << "a key the update lacks is kept";
    EXPECT_FALSE(mission->RewardsToCollect());
}

TEST_F(Missions, PartialUpdatesCompleteObjectivesAndThenTheirMission) {
    EXPECT_FALSE(m_missions->IsMissionComplete(7));
    EXPECT_TRUE(m_missions->IsMissionComplete(8)) << "no objectives";
    EXPECT_TRUE(m_missions->AnyMissionComplete());
    EXPECT_FALSE(m_missions->AllMissionsComplete());

    // Objective 70 moves to 2 of 3, one short, so nothing may be announced yet. The entry with id
    // 0 matches no objective and must not disturb the rest.
    m_missions->OnPartialObjectivesRecieved(Json::Parse(R"([{"id": 70, "current_count": 2}, {"id": 0}])").AsArray());
    EXPECT_EQ(m_missions->GetObjectivesForMission(7)[0]->PrevCurrentCount, 1);
    EXPECT_TRUE(m_completed.empty());
    m_missions->OnPartialObjectivesRecieved(Json::Parse(R"([{"id": 70, "current_count": 3}])").AsArray());
    EXPECT_EQ(m_completed, std::vector<int>{7});
    EXPECT_TRUE(m_missions->AllMissionsComplete());

    // A mission the player lacks is passed over.
    m_missions->OnPartialMissionRecieved(Json::Parse(R"({"id": 99, "objective_value": 5})"));
    EXPECT_FALSE(m_missions->GetMissionWithID(99));
}

TEST_F(Missions, NewUntilSeenAndExpiredWithoutAFutureReset) {
    EXPECT_TRUE(m_missions->AnyNewMissions());
    for (const auto& mission : m_missions->Missions()) m_missions->OnMissionSeen(*mission);
    EXPECT_FALSE(m_missions->AnyNewMissions());

    EXPECT_TRUE(m_missions->NeedsRefresh()) << "no reset was sent, so the missions are due";
    const auto later = std::to_string(DateTime::UtcNow().ToUnixSeconds() + 3600);
    for (const auto& mission : m_missions->Missions()) {
        // Both resets are put an hour ahead on each mission, through the same merge that keeps
        // keys an update lacks.
        mission->LoadFromData(
            Json::Parse(R"({"daily_reset": )" + later + R"(, "weekly_reset": )" + later + "}").AsObject());
    }
    EXPECT_FALSE(m_missions->NeedsRefresh());
}

TEST_F(Missions, ObjectivesShowUnclaimedFirstThenNearestToDone) {
    const auto objective = [](int id, bool claimed, int count, int current) {
        Objective made;
        made.ID = id;
        made.Claimed = claimed;
        made.Count = count;
        made.CurrentCount = current;
        return made;
    };
    // Objectives 2 and 3 each lack one step and 4 lacks four, so the steps left decide, not the
    // share done: 1 of 2 comes before 4 of 5. The claimed objective goes last although it is
    // finished.
    std::vector<Objective> list{objective(1, true, 1, 1), objective(4, false, 5, 1), objective(3, false, 5, 4),
                                objective(2, false, 2, 1)};
    std::ranges::sort(list, ObjectiveDisplaySorter());
    std::vector<int> order;
    for (const auto& each : list) order.push_back(each.ID);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1}));

    // The part that is no number becomes 0 and keeps its place, so the later tags do not shift.
    EXPECT_EQ(m_missions->GetObjectivesForMission(7)[1]->GetPhotoMissionTags(), (std::vector<int>{12, 0, 7}));
    EXPECT_TRUE(m_missions->GetObjectivesForMission(7)[0]->GetPhotoMissionTags().empty()) << "not a photo objective";
}

}  // namespace
