/*
 * Plays the 3D saga map from the home: nodes are graded through an admin command, the map is
 * entered by a tap, and the screen, its info panel and its node containers are then read directly.
 * Selecting a node moves the camera and refills the panel, so a wait follows each selection before
 * anything is checked. A node that opens while the map is away is noted under a stored key, which
 * the unlock sequence clears once it has finished. Further tests cover the bridge gates, rewards,
 * replay analytics and the way back from the studio.
 */
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/render/scene/Camera.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/hud/HudTest.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/VOSKUser.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/SagaMapScreen.h"
#include "game/progression/level/UserXPComponent.h"
#include "game/progression/map/SagaMapArcs.h"
#include "game/progression/map/SagaNodeInfoPanel.h"
#include "game/progression/nodes/SagaMapNodeViews.h"
#include "game/progression/nodes/SagaNodeDetailViews.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/AnalyticsLines.h"

namespace {

/// The 3D map against the real server, entered the way the player enters it.
class SagaMap : public HudTest {
protected:
    // Doubled braces are literal ones in the format string, so "1_1" and 0 give {"node_id": "1_1",
    // "grade": 0}. Grade 0 is the top and larger numbers are weaker passes.
    void Grade(const std::string& node, int grade) {
        Admin("debug_saga_node", fmt::format(R"({{"node_id": "{}", "grade": {}}})", node, grade));
    }
    // The three seconds after the view appears also let a pending unlock play to its end, which
    // the test of returning to the map counts on.
    void Enter() { Play("tap SagaMap\nwait-view SagaMapScreen 10\nwait 3"); }
    // Dereferenced unchecked, so the map must have been entered first. It stays reachable while
    // hidden behind the home.
    static SagaMapScreen& Screen() { return *GameContext::Instance()->SagaMapScreen; }
    static SagaNodeInfoPanel& Panel() { return *Screen().InfoPanel(); }
    static SagaMapManager::NodeRow Row(std::string_view id) {
        return BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(id);
    }
    // Containers without node data are passed over, and an ID that has no place on the map gives
    // null.
    static Handle<SagaMapNode3DContainer> ContainerOf(std::string_view id) {
        for (const auto& container : Screen().AllContainers()) {
            if (container->NodeData() && container->NodeData()->Id == id) return container;
        }
        return nullptr;
    }
    // An empty string means that no unlock is waiting to be played.
    static std::string Pending() { return PlayerProfile::GetString(SagaMapManager::UnlockAnimationPendingKey); }
    /// The analytics events written so far.
    std::vector<Json> Analytics() { return WrittenAnalyticsEvents(m_folder.GetPath()); }
    // The energy is refreshed before it is read, so that two readings around a replay can be
    // compared.
    static int PhotoEnergy() {
        UserEnergy& energy = VOSKUser::Current()->Energy();
        energy.RefreshEnergy();
        return energy.GetEnergyState(EnergyType::Photo)->Amount;
    }
};

TEST_F(SagaMap, DealsTheMainSagaToTheIslandsInOrderAndFocusesTheNextNodeAThirdOfTheWayAcross) {
    // Grade 1 passes these four without topping them, which is enough to make 1_5 the next node to
    // play.
    for (const auto* id : {"1_1", "1_2", "1_3", "1_4"}) Grade(id, 1);
    Enter();
    // Event rows sort first in the table, and have no place on the map.
    ASSERT_EQ(Screen().AllContainers().size(), 30u);
    EXPECT_EQ(Screen().AllContainers().front()->NodeData()->Id, "1_1");
    EXPECT_EQ(Screen().AllContainers().back()->NodeData()->Id, "3_10");
    // Arcs are indexed from 0, so index 1 is the second chapter's island.
    EXPECT_EQ(Screen().Arcs()[1]->NodeList().front()->NodeData()->Id, "2_1");

    ASSERT_EQ(Screen().SelectedNode()->Id, "1_5");
    // Viewport coordinates run from 0 to 1 across the view, so 0.33 is a third of the way from the
    // left edge.
    const Vec3 seen = Screen().WorldCamera()->WorldToViewportPoint(ContainerOf("1_5")->Object().Position());
    EXPECT_NEAR(seen.x, 0.33f, 0.01f);
    ASSERT_TRUE(ContainerOf("1_5")->CurrentUINode());
    EXPECT_EQ(ContainerOf("1_5")->CurrentUINode()->Object().Name(), "PhotoNodeUI: 1_5");
    Play("expect \"Sunny Sill\"\nexpect \"Task 1-5\"");

    // Open paths are drawn whole; the one into a shut node is not.
    EXPECT_TRUE(Screen().Arcs()[0]->LineInto(4)->Object().IsActiveSelf());
    EXPECT_FALSE(Screen().Arcs()[0]->LineInto(5)->Object().IsActiveSelf());
    // Far islands are not drawn at all.
    EXPECT_FALSE(Screen().Arcs()[2]->Object().IsActiveSelf());
}

TEST_F(SagaMap, ATapChoosesANodeAndAShutOneCannotBePlayedNorAnUntoppedOneReplayed) {
    Grade("1_1", 1);
    Enter();
    // The screen's tap handler is called directly, so the node need not be in view. With only 1_1
    // passed, 1_3 is still shut.
    Screen().OnNodeTapped(Row("1_3"));
    Play("wait 1");
    EXPECT_EQ(Panel().NodeData()->Id, "1_3");
    EXPECT_FALSE(Panel().CanGoNow());
    Play("expect \"Finish the task before this one to open it\"");

    Screen().OnNodeTapped(Row("1_1"));
    Play("wait 1\nexpect \"Great shot!\"");
    EXPECT_TRUE(Panel().CanGoNow());
    EXPECT_FALSE(Panel().CanSimulate()) << "grade 1 is not the top";
    // The panel is reused from one node to the next, so the hint shown for the shut node has to be
    // gone.
    Play("expect-not \"Finish the task before this one to open it\"");
}

TEST_F(SagaMap, EachMarkerStandsOnItsNodeOnceTheCameraHasGlidedToATappedOne) {
    Enter();
    const Camera& camera = *Screen().WorldCamera();
    const float start = camera.Object().Position().x;
    Screen().OnNodeTapped(Row("1_3"));
    Play("wait 2");
    // Had the camera stayed where it was, the comparisons below would say nothing about markers
    // following a glide.
    ASSERT_NE(camera.Object().Position().x, start);
    int markers = 0;
    for (const auto& container : Screen().AllContainers()) {
        // Not every container has a marker at a given moment. The visible ones are counted, so
        // that the loop cannot pass by checking none.
        if (!container->CurrentUINode()) continue;
        ++markers;
        // Node and marker are projected through the same camera and compared on screen, where they
        // may differ by one unit on each axis.
        const Vec3 node = camera.WorldToScreenPoint(container->Object().Position());
        const Vec3 marker = camera.WorldToScreenPoint(container->CurrentUINode()->Object().Position());
        EXPECT_NEAR(marker.x, node.x, 1) << container->NodeData()->Id;
        EXPECT_NEAR(marker.y, node.y, 1) << container->NodeData()->Id;
    }
    EXPECT_GE(markers, 4);
}

// The chapter's last task is told by Mr Alder: the panel shows his portrait; a task without a story shows none.
TEST_F(SagaMap, ATasksStoryShowsItsSpeakersPortrait) {
    Enter();
    // Inactive objects are searched too, since the story block is switched off for a task without
    // a story.
    const auto story = Panel().Object().GetComponentInChildren<SagaMapNodeStoryUIComponent>(Inactive::Include);
    ASSERT_TRUE(story);
    Screen().OnNodeTapped(Row("1_10"));
    Play("wait 1");
    ASSERT_TRUE(story->Object().IsActiveInHierarchy());
    const auto face = story->Object().Find("Face")->GetComponent<ImageGraphic>();
    ASSERT_TRUE(face && face->GetSprite());
    EXPECT_EQ(face->GetSprite()->Name(), "alder-pleased");

    Screen().OnNodeTapped(Row("1_1"));
    Play("wait 1");
    // Checked on the object itself, because the block must be switched off and not merely hidden
    // by a parent. For the shown portrait the whole hierarchy has to be active.
    EXPECT_FALSE(story->Object().IsActiveSelf());
}

// Beside the room's name, its picture: the living room's for a task at the sofa, the bedroom's for one at the bed.
TEST_F(SagaMap, TheChosenTasksRoomIsPicturedBesideItsName) {
    Enter();
    const auto picture = Panel().Object().GetComponentInChildren<SagaMapNodeRoomEnabledComponent>(Inactive::Include);
    ASSERT_TRUE(picture);
    // The first entry names its tuple type and so fixes the list's element type, which is what
    // lets the second be written in plain braces.
    for (const auto& [node, living, room] : {std::tuple{"1_1", true, "Living Room"}, {"2_1", false, "Bedroom"}}) {
        SCOPED_TRACE(node);
        Screen().OnNodeTapped(Row(node));
        Play(fmt::format("wait 1\nexpect \"{}\"", room));
        // One flag drives both checks: exactly one of the two pictures may be on.
        EXPECT_EQ(picture->Object().Find("Living")->IsActiveSelf(), living);
        EXPECT_EQ(picture->Object().Find("Bedroom")->IsActiveSelf(), !living);
    }
}

TEST_F(SagaMap, ReplayingATopGradedNodeIsThePlayersOwnRequestAndCostsAPhotosEnergy) {
    Grade("1_1", 0);
    Enter();
    Screen().OnNodeTapped(Row("1_1"));
    Play("wait 1");
    ASSERT_TRUE(Panel().CanSimulate());
    const int energy = PhotoEnergy();
    // The replay goes straight to its reward without passing through the studio, then returns to
    // the map.
    Play("tap \"Replay\"\nwait-view RewardPopup\ntap Collect\nwait-view SagaMapScreen 10");
    EXPECT_EQ(PhotoEnergy(), energy - 1);

    // Analytics: the play started for the node, and the photo's energy that the replay took.
    const auto events = Analytics();
    // The projection makes find compare each event's name with the text, and the result is still
    // an iterator to the whole event.
    const auto start = std::ranges::find(events, "Level Start", [](const Json& e) { return e["event"].AsString(); });
    ASSERT_NE(start, events.end());
    EXPECT_EQ((*start)["attributes"]["mode"].AsString(), "SagaMap");
    EXPECT_EQ((*start)["attributes"]["level"].AsString(), "1_1");
    EXPECT_EQ((*start)["metrics"]["levelID"].AsInt(), 0);
    EXPECT_EQ((*start)["attributes"]["playID"].AsString(), ANXTracking::ActivityID());
    // Name and currency are both matched, so that an event for spending another currency is not
    // mistaken for the photo's energy.
    const auto spent = std::ranges::find_if(events, [](const Json& e) {
        return e["event"].AsString() == "Currency Spent" && e["attributes"]["currencyType"].AsString() == "PhotoEnergy";
    });
    ASSERT_NE(spent, events.end());
    EXPECT_EQ((*spent)["attributes"]["exchangedFor"].AsString(), "level_sweep");
    // The reported balance is the amount left after the replay was paid for.
    EXPECT_EQ((*spent)["metrics"]["balance"].AsInt(), energy - 1);
}

TEST_F(SagaMap, ANodeOpenedWhileTheMapIsAwayPlaysItsUnlockOnReturnAndAgainIfCutShort) {
    Enter();
    Play("back\nwait-view SanctuaryScreen");
    // Topping 1_1 opens 1_2 while the home is showing. The key records it, as there is no visible
    // map to play the unlock on.
    Grade("1_1", 0);
    EXPECT_EQ(Pending(), "1_2") << "the map, though hidden, noted the node that opened";

    // Cut short by a restart, the sequence plays again on the next visit.
    Play("tap SagaMap\nwait 1.5");
    EXPECT_TRUE(SagaMapScreen::UnlockAnimationInProgress());
    EXPECT_GT(EnableInputScope::DisableInputCount(), 0);
    Play("restart\nwait-view SanctuaryScreen\nwait 1");
    EXPECT_EQ(Pending(), "1_2");

    Enter();
    EXPECT_EQ(Pending(), "") << "played to its end";
    EXPECT_FALSE(SagaMapScreen::UnlockAnimationInProgress());
    EXPECT_EQ(Screen().SelectedNode()->Id, "1_2");
    EXPECT_TRUE(ContainerOf("1_2")->Current3DNode()->IsShownUnlocked());
}

TEST_F(SagaMap, AnUnlockOfANodeThatIsNotOnTheMapEndsByItselfAndGivesInputBack) {
    Enter();
    Play("back\nwait-view SanctuaryScreen");
    // The key is written by hand with an ID that none of the map's containers carries. The
    // sequence then has nothing to animate, yet it must still clear the key, drop its progress
    // flag and release input, or the map could not be used.
    PlayerProfile::SetString(SagaMapManager::UnlockAnimationPendingKey, "sleepover_2");
    Play("tap SagaMap\nwait-view SagaMapScreen 10");
    EXPECT_EQ(Pending(), "");
    EXPECT_FALSE(SagaMapScreen::UnlockAnimationInProgress());
    EXPECT_EQ(EnableInputScope::DisableInputCount(), 0);
}

TEST_F(SagaMap, TheStudioAndTheScoreReturnToTheScreenThatStartedTheNode) {
    Enter();
    // The same studio is reached by two routes, from the map's panel and from the chapter's node
    // list, and going back must lead to whichever one started it.
    Play("tap \"Go now\"\nwait-view PhotoCustomiseScreen\nwait 2.5\nback\nwait-view SagaMapScreen 10");
    Play(
        "trigger ChapterSelect\nwait-view ChapterSelectPopup\ntap Chapter1/Card/Enter\nwait-view "
        "PhotoNodeSelectScreen");
    Play("tap Play\nwait-view PhotoCustomiseScreen\nwait 2.5\nback\nwait-view PhotoNodeSelectScreen 10");
}

TEST_F(SagaMap, TheGateOnEachBridgeCountsTheFullStarTasksOfTheChapterBefore) {
    for (const auto* id : {"1_1", "1_2", "1_3", "1_4", "1_5"}) Grade(id, 0);
    // These five are passed but not topped: they complete the chapter and add nothing to the count
    // on its bridge.
    for (const auto* id : {"1_6", "1_7", "1_8", "1_9", "1_10"}) Grade(id, 1);
    Grade("2_1", 0);
    Enter();
    const auto gate = [](std::string_view name) {
        return Screen().Object().FindAll(name).at(0)->Find("Count")->GetComponent<TextGraphic>();
    };
    // Five topped in the first chapter against its gate of three, unclamped; the third chapter's gate of four counts
    // the second chapter's one topped task.
    EXPECT_EQ(gate("Gate2")->Text(), "5 / 3");
    EXPECT_EQ(gate("Gate3")->Text(), "1 / 4");
}

TEST(SagaMapNodeViews, KeysFollowTheRowsAndGradesEarnStars) {
    // Numbers are padded to two digits and longer ones are kept whole: 7 becomes 07 and 123 stays.
    // For a negative room the sign stands before the padded digits, giving -01.
    EXPECT_EQ(SagaMapNodeTitleComponent::TitleKey(7), "map.node_title.07");
    EXPECT_EQ(SagaMapNodeTitleComponent::TitleKey(123), "map.node_title.123");
    EXPECT_EQ(SagaMapNodeRoomNameComponent::RoomKey(-1), "room.title_-01");
    EXPECT_EQ(SagaMapNodeRoomNameComponent::RoomKey(2), "room.title_02");
    // Pairs of grade and stars: a fail earns none, the top grade 0 earns three, and both 2 and 3
    // earn one.
    const std::pair<int, int> stars[] = {{-1, 0}, {0, 3}, {1, 2}, {2, 1}, {3, 1}};
    for (const auto& [grade, count] : stars) EXPECT_EQ(SagaMapNodeGradeComponent::StarsFor(grade), count) << grade;
    EXPECT_EQ(SagaMapNodeGradeComponent::GradeKey(-1), "submit.grade_fail");
    // Grades past the last text are held at 3, so 5 uses the text of grade 3.
    EXPECT_EQ(SagaMapNodeGradeComponent::GradeKey(5), "submit.grade_3");
}

TEST_F(SagaMap, ANodePaysItsTopCoinsOnTopOfItsOneOffTheFirstTimeAndAsGuaranteedAfter) {
    const auto photoNode = BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName("1_2");
    ASSERT_TRUE(photoNode);
    ASSERT_EQ(photoNode->SoftCurrencyMax, 70);
    // The flag says whether the node has been passed before. On a first pass the reward is the
    // photo's maximum of 70 plus the one-off 170, so 240.
    const auto first = SagaMapNodeRewardComponent::GetFirstTimeReward(*photoNode, false);
    EXPECT_EQ(first.SoftCurrency, 70 + 170) << "the one-off's 170 on top of the photo's most";
    // The guaranteed reward is worked out with the first-time one in hand, so the same coins are
    // not promised twice: 0 while the first-time reward includes them, 70 once it is empty.
    EXPECT_EQ(SagaMapNodeRewardComponent::GetGuaranteedRewards(*Row("1_2"), *photoNode, first).SoftCurrency, 0);

    const auto passed = SagaMapNodeRewardComponent::GetFirstTimeReward(*photoNode, true);
    EXPECT_EQ(passed.SoftCurrency, 0);
    EXPECT_EQ(SagaMapNodeRewardComponent::GetGuaranteedRewards(*Row("1_2"), *photoNode, passed).SoftCurrency, 70);
    EXPECT_FALSE(SagaMapNodeRewardComponent::GetPossibleRewards(*photoNode).Items.empty());

    // On the panel: a divider only between guaranteed cells and possible ones.
    Grade("1_1", 0);
    // Any pass will do: 1_2 now counts as done, so its coins move to the guaranteed cells and the
    // strip has two groups to divide.
    Grade("1_2", 1);
    Enter();
    Screen().OnNodeTapped(Row("1_2"));
    Play("wait 1");
    const auto grid = Panel().Object().GetComponentInChildren<SagaMapInfoPanelScrollGridComponent>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells().front().Type, SagaMapInfoPanelScrollGridComponent::RewardType::Standard);
    ASSERT_TRUE(grid->DividerShown());
    // The guaranteed coins, the divider, then what the node may give.
    const auto& row = *grid->Object().FindAll("Row").at(0);
    // Child 0 is the coins, child 1 the divider and child 2 the first possible reward, which the
    // mirrored layout is compared with below.
    ASSERT_GE(row.ChildCount(), 3);
    EXPECT_EQ(row.Child(1).Name(), "Divider");
    // Read from the right, the strip starts at the viewport's right edge, its coins in view.
    Play("language arabic\nwait 0.2");
    const Rect viewport = RectTransform::Of(grid->Object()).ScreenRect();
    const Rect coins = RectTransform::Of(row.Child(0)).ScreenRect();
    // Half a unit of tolerance absorbs rounding at the viewport's edge.
    EXPECT_LE(coins.Max().x, viewport.Max().x + 0.5f);
    // In the mirrored strip the coins' left edge must lie beyond the right edge of the first
    // possible reward.
    EXPECT_GT(coins.Min().x, RectTransform::Of(row.Child(2)).ScreenRect().Max().x);
    Play("language english\nwait 0.2");
    // 1_3 is open because 1_2 was passed, but has no pass of its own. It therefore has no
    // guaranteed cells, and a divider would have nothing to separate.
    Screen().OnNodeTapped(Row("1_3"));
    Play("wait 1");
    EXPECT_FALSE(grid->DividerShown()) << "a new node's coins are all first-time ones";
}

}  // namespace

namespace {

/// How much of a path is drawn: its material cuts off the part beyond one minus this.
float FillOf(const LineRenderer& line) {
    static const ShaderProperty cutoff("_Cutoff");
    // An inactive line counts as undrawn whatever its material says. An active line without
    // overrides has no cutoff and counts as whole; a cutoff of 0.3 gives a fill of 0.7.
    if (!line.Object().IsActiveInHierarchy()) return 0.0f;
    const PropertyBlock* block = line.Overrides(0);
    return 1.0f - (block ? block->GetFloat(cutoff) : 0.0f);
}

bool InConversation() {
    // A missing manager or conversation also counts as not talking, so this can be polled at any
    // time.
    const auto conversations = ConversationManager::Get();
    return conversations && conversations->InPersonConversation && conversations->InPersonConversation->Open();
}

TEST_F(SagaMap, OnReturnTheStoryComesFirstThenTheLevelUpThenASecondsPauseAndTheTwoSecondPathFill) {
    // The chapter's last task is left out, so that passing it later, with the map away, is what
    // opens 2_1. Nine top grades already exceed the second chapter's gate of three.
    for (int node = 1; node <= 9; ++node) Grade(fmt::format("1_{}", node), 0);
    Enter();
    Play("back\nwait-view SanctuaryScreen");
    // As after a submission: the level-up waits for the screen that shows the photo's outcome.
    UserXPComponent::SetProgLevelPopupBlocked(true);
    Admin("debug_user_xp", R"({"level": 3, "xp": 0})");
    Grade("1_10", 0);
    ASSERT_EQ(Pending(), "2_1");
    Play("wait 2");
    // The level-up is queued but held by the block set above, so it is still waiting when the map
    // is entered.
    ASSERT_TRUE(UserXPComponent::LevelupFlowScheduled());

    Play("tap SagaMap\nwait-view SagaMapScreen 10\nwait 1.5");
    EXPECT_TRUE(InConversation()) << "the story after the chapter's last task comes first";
    EXPECT_FALSE(UserXPComponent::IsLevelUpPopupOpen());
    // Each tap moves the conversation on. The limit of eight keeps a conversation that never
    // closes from looping for ever; the assertion after it then fails.
    for (int line = 0; line < 8 && InConversation(); ++line) Play("tap Dimmer\nwait 1.5");
    ASSERT_FALSE(InConversation());

    Play("wait-view ProgLevelUpPopup 5");
    const auto bridge = Screen().Arcs()[1]->LineInto(0);
    ASSERT_TRUE(bridge);
    EXPECT_EQ(FillOf(*bridge), 0.0f) << "nothing fills under the level-up";
    EXPECT_EQ(Pending(), "2_1");
    Play("tap Continue\nwait-view SagaMapScreen 5");

    // A second's pause, then the path fills over two seconds, then the node opens.
    Play("wait 0.8");
    EXPECT_EQ(FillOf(*bridge), 0.0f);
    EXPECT_TRUE(SagaMapScreen::UnlockAnimationInProgress());
    Play("wait 0.7");
    EXPECT_GT(FillOf(*bridge), 0.0f);
    EXPECT_LT(FillOf(*bridge), 0.3f);
    Play("wait 0.5");
    EXPECT_NEAR(FillOf(*bridge), 0.5f, 0.08f) << "half way a second into the fill";
    Play("wait 0.7");
    EXPECT_GT(FillOf(*bridge), 0.8f);
    EXPECT_LT(FillOf(*bridge), 1.0f) << "still filling until two seconds have passed";
    Play("wait 2");
    EXPECT_FALSE(SagaMapScreen::UnlockAnimationInProgress());
    EXPECT_EQ(Pending(), "");
    EXPECT_EQ(Screen().SelectedNode()->Id, "2_1");
}

}  // namespace
