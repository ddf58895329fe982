/*
 * Checks how photo tasks are built from saga nodes, trends and missions, and how the manager keeps
 * the list of them and the active one. Each source fills the same PhotoRequirement, whose Source
 * decides how hidden tags unlock and whether a mission can be looked up. The manager also
 * remembers the last saga node, apart from its list, and rebuilds the list from it until it is
 * cleared. The last test shows a view switching its objects by the source of the task it is given.
 */
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/events/Trends.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/views/PhotoRequirementViews.h"
#include "game/progression/missions/MissionManager.h"
#include "support/PlayerTest.h"

namespace {

using Source = PhotoRequirement::RequirementSource;

class PhotoRequirements : public PlayerTest {
protected:
    static PhotoRequirementManager& Manager() { return *GameContext::Instance()->PhotoRequirementManager; }
    static std::shared_ptr<const Balancing::SagaMapNodeData> Node(std::string_view id) {
        return BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(&Balancing::SagaMapNodeData::Id,
                                                                           std::string(id));
    }
};

TEST_F(PhotoRequirements, ReadsTagListsSkippingWhatIsNoNumber) {
    // Starts with a leftover value to show that splitting replaces the content of the list instead
    // of adding to it.
    std::vector<int> tags{99};
    PhotoRequirement::SplitString("12-7-x-3", tags);
    EXPECT_EQ(tags, (std::vector<int>{12, 7, 3}));
    PhotoRequirement::SplitString("", tags);
    EXPECT_TRUE(tags.empty());
}

TEST_F(PhotoRequirements, ANodesTaskListsItsScoringTagsBeforeItsThemes) {
    Balancing::PhotoNodeData node;
    node.Id = "1_2";
    node.VisibleTags = {1, 2};
    node.RequiredThemeTags = {3};
    node.HiddenTags = {4, 5, 6};
    const auto requirement = PhotoRequirement::FromPhotoNode(17, node);
    EXPECT_EQ(requirement->ID, 17);
    EXPECT_EQ(requirement->SubmissionID, "1_2");
    EXPECT_EQ(requirement->Source, Source::PhotoNode);
    // Visible tags and theme tags share one list, and the count of 2 marks where scoring ends: 1
    // and 2 score, 3 is only a theme. Changing the order would make the count cover the wrong
    // tags.
    EXPECT_EQ(requirement->RequiredTags, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(requirement->VisibleScoringTagCount, 2);
    EXPECT_EQ(requirement->OptionalTags, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(requirement->HiddenScoringTagCount, 3);
    EXPECT_FALSE(requirement->IsExpired());
    EXPECT_FALSE(requirement->HiddenTagsUnlocked()) << "a node the player has not tried";
    // The same requirement object answers differently after this message, so the unlock is looked
    // up from the player's progress on each call and not fixed when the task is built.
    Receive({{"photo_node_submitted", Json::Object{{"node_id", "1_2"}, {"highest_grade", -1}}}});
    EXPECT_TRUE(requirement->HiddenTagsUnlocked()) << "tried, even without passing";
    // Only the source is set here: a task from an event needs no earlier try.
    EXPECT_TRUE(PhotoRequirement{.Source = Source::PhotoEvent}.HiddenTagsUnlocked());
}

TEST_F(PhotoRequirements, ASagaNodeBecomesTheActiveTaskQuietlyAndIsRebuiltFromMemoryUntilCleared) {
    int updates = 0;
    PhotoRequirementManager::OnActiveRequirementUpdated().Subscribe(nullptr, [&] { ++updates; });
    EXPECT_EQ(PhotoRequirementManager::ActiveRequirement(), nullptr);

    // Sets the active task and remembers the node, but raises no update, as the count of 0 below
    // shows.
    Manager().SetMapNodeAsRequirement(Node("1_2"));
    const auto active = PhotoRequirementManager::ActiveRequirement();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->SubmissionID, "1_2");
    EXPECT_EQ(active->ID, Node("1_2")->OrderID);
    EXPECT_EQ(updates, 0);

    // Empties the list without touching the remembered node, which is what InitRequirements then
    // builds from.
    Manager().SetRequirements({});
    Manager().InitRequirements();
    ASSERT_EQ(Manager().Requirements().size(), 1u) << "the remembered node comes back";
    Manager().SetCurrentPhotoRequirement();
    // Choosing the current task is the step that notifies listeners, and it does so once.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(PhotoRequirementManager::ActiveRequirement()->SubmissionID, "1_2");

    // The player's own photo: the node is forgotten too, or the next look at the active task would rebuild it.
    Manager().ClearRequirements();
    EXPECT_EQ(PhotoRequirementManager::ActiveRequirement(), nullptr);
    Manager().InitRequirements();
    EXPECT_TRUE(Manager().Requirements().empty());
}

TEST_F(PhotoRequirements, StepsRoundTheListAndStaysOnASingleOne) {
    // With an empty list there is no index to step to, and both directions return -1.
    EXPECT_EQ(Manager().NextPhotoRequirement(), -1);
    EXPECT_EQ(Manager().PreviousPhotoRequirement(), -1);

    Manager().SetMapNodeAsRequirement(Node("1_1"));
    std::vector<int> changes;
    PhotoRequirementManager::OnPhotoRequirementChanged().Subscribe(nullptr,
                                                                   [&](int index) { changes.push_back(index); });
    // A single task steps onto itself, and listeners are told of index 0 each time even though
    // nothing moved.
    EXPECT_EQ(Manager().NextPhotoRequirement(), 0);
    EXPECT_EQ(Manager().PreviousPhotoRequirement(), 0);
    EXPECT_EQ(PhotoRequirementManager::ActiveRequirement()->SubmissionID, "1_1");

    // A copy with its own ID, so the list has two entries that can be told apart.
    auto second = std::make_shared<PhotoRequirement>(*Manager().Requirements()[0]);
    second->ID = 99;
    Manager().SetRequirements({Manager().Requirements()[0], second});
    // With two tasks the index goes from 0 to 1, wraps forward to 0, and then wraps backward to 1.
    EXPECT_EQ(Manager().NextPhotoRequirement(), 1);
    EXPECT_EQ(Manager().NextPhotoRequirement(), 0);
    EXPECT_EQ(Manager().PreviousPhotoRequirement(), 1);
    // One entry for each step that had a task to land on; the two calls on the empty list came
    // before the subscription.
    EXPECT_EQ(changes, (std::vector<int>{0, 0, 1, 0, 1}));
}

TEST_F(PhotoRequirements, ATrendsTaskScoresAllItsTagsUntilTheTrendEnds) {
    Trend trend;
    trend.ID = 5;
    trend.UniqueID = "spring:41";
    trend.RequiredTags = {2301, 2302};
    trend.OptionalTags = {2401};
    // Far enough ahead for the checks below to run before the end, and near enough to be passed by
    // the 61 seconds at the bottom.
    trend.End = DateTime::UtcNow().AddSeconds(60);
    const auto requirement = PhotoRequirement::FromTrend(trend);
    EXPECT_EQ(requirement->ID, 5);
    EXPECT_EQ(requirement->SubmissionID, "spring:41");
    EXPECT_EQ(requirement->Source, Source::Trend);
    EXPECT_EQ(requirement->RequiredTags, (std::vector<int>{2301, 2302}));
    EXPECT_EQ(requirement->VisibleScoringTagCount, 2);
    // A trend's optional tags are counted as hidden scoring tags, yet they are unlocked from the
    // start.
    EXPECT_EQ(requirement->HiddenScoringTagCount, 1);
    EXPECT_TRUE(requirement->HiddenTagsUnlocked());
    EXPECT_FALSE(requirement->IsExpired());
    EXPECT_EQ(requirement->GetTrend(), nullptr) << "no trend is scheduled";
    RunSeconds(61);
    EXPECT_TRUE(requirement->IsExpired());
}

TEST_F(PhotoRequirements, AMissionsTaskTakesItsLastPhotoListAndAMissionUpdateBringsTheNodeBack) {
    MissionManager& missions = *GameContext::Instance()->MissionManager;
    // Mission 7 has two photo lists with an objective of another type between them, and mission 8
    // has no objectives at all.
    missions.OnCombinedDataRecieved(Json::Parse(R"({
        "missions_full": [{"id": 7, "balancing_mission_id": "weekly_photos"}, {"id": 8, "balancing_mission_id": "bare"}],
        "objectives_full": [
            {"id": 70, "mission_id": 7, "objective_type": 5, "objective_subtype": 52, "objective_value_1": "1-2",
             "objective_value_2": "9"},
            {"id": 71, "mission_id": 7, "objective_type": 1, "objective_value_1": "77"},
            {"id": 72, "mission_id": 7, "objective_type": 5, "objective_subtype": 52, "objective_value_1": "12-7-x-3"}]})")
                                        .AsObject());
    const auto requirement = PhotoRequirement::FromMission(*missions.GetMissionWithID(7));
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement->Source, Source::None);
    EXPECT_EQ(requirement->SubmissionID, "weekly_photos");
    EXPECT_EQ(requirement->RequiredTags, (std::vector<int>{12, 7, 3})) << "the last photo list wins";
    // The first photo objective had the optional tag 9. The last one replaces both lists as a
    // whole, so nothing of the earlier one is left over.
    EXPECT_TRUE(requirement->OptionalTags.empty());
    EXPECT_FALSE(requirement->m_expiryTime);
    EXPECT_EQ(requirement->GetMissionTask(), missions.GetMissionWithID(7));
    // The ID is the mission's own, 7, but the lookup goes by the source first, so a node with the
    // same number finds nothing.
    EXPECT_EQ((PhotoRequirement{.ID = 7, .Source = Source::PhotoNode}.GetMissionTask()), nullptr)
        << "a node's order id names no mission";

    // A mission without objectives yields no task, so callers of FromMission have to allow for
    // null.
    EXPECT_EQ(PhotoRequirement::FromMission(*missions.GetMissionWithID(8)), nullptr);
    EXPECT_EQ(Logged("No objectives found for mission bare"), 1);

    // The order matters: the node is remembered first, and then the mission's task takes over the
    // list. The update below can bring the node back only because SetRequirements does not forget
    // it.
    Manager().SetMapNodeAsRequirement(Node("1_2"));
    Manager().SetRequirements({requirement});
    Manager().SetCurrentPhotoRequirement(*missions.GetMissionWithID(7));
    EXPECT_EQ(PhotoRequirementManager::ActiveRequirement(), requirement);
    // A full mission update drops the list and builds it anew, so a task set by hand does not
    // outlive it.
    missions.OnFullMissionUpdate.Raise();
    ASSERT_EQ(Manager().Requirements().size(), 1u);
    EXPECT_EQ(Manager().Requirements()[0]->SubmissionID, "1_2") << "rebuilt from the remembered node";
}

TEST_F(PhotoRequirements, AViewOfTheSourceShowsItsObjectsOnlyForThatSource) {
    // The two children are switched in opposite ways, so each result shows which of the two
    // branches was applied.
    const auto card = Build(R"(
        components:
          - PhotoRequirementsComposite
          - PhotoRequirementSourceStateComponent:
              source: PhotoEvent
              whenThisSource: [{object: Prompt, active: true}, {object: Price, active: false}]
              whenOtherSource: [{object: Prompt, active: false}, {object: Price, active: true}]
        children: [{name: Prompt}, {name: Price}])");
    // Gives the card a fresh task with only its source set, and returns the active flags of Prompt
    // and Price in that order.
    const auto show = [&](Source source) {
        auto requirement = std::make_shared<PhotoRequirement>();
        requirement->Source = source;
        card->GetComponent<PhotoRequirementsComposite>()->Show(std::move(requirement));
        return std::pair{card->Find("Prompt")->IsActiveSelf(), card->Find("Price")->IsActiveSelf()};
    };
    EXPECT_EQ(show(Source::PhotoEvent), std::pair(true, false));
    EXPECT_EQ(show(Source::PhotoNode), std::pair(false, true));
    card->GetComponent<PhotoRequirementsComposite>()->Show(nullptr);
    EXPECT_FALSE(card->Find("Prompt")->IsActiveSelf()) << "no requirement is another source";
}

}  // namespace
