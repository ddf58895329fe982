/*
 * Plays the photo node screen through scripted taps and waits against a server whose node grades
 * are set by debug calls. A submitted grade leaves pending keys in the player profile, and the
 * screen's next opening turns them into a timed sequence of pass, path, unlock and panel with
 * input disabled. Tests that want a settled screen clear those keys first, while the sequence
 * tests keep them and check the state between waits. The remaining tests cover the panel, chapter
 * changes, layout in both reading directions, node marks and the look of a seasonal event chapter.
 */
#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/EventThemeDatabase.h"
#include "game/events/ScheduledEventManager.h"
#include "game/hud/HudTest.h"
#include "game/hud/TransitionPopup.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/ServerTime.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/nodes/PhotoNodeSelectScreen.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "game/tutorial/steps/GameConditions.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/AnalyticsLines.h"

namespace {

/// A chapter's nodes, reached from the chapter list, against the real server.
class PhotoNodeSelect : public HudTest {
protected:
    /// As a photo would; the passing and opening it leaves to be played are played already.
    void Grade(const std::string& node, int grade) {
        Submit(node, grade);
        // With either key left set, the next visit would play the sequence and hold input off, and
        // the taps of an ordinary test would come too early.
        PlayerProfile::SetString(SagaMapManager::PendingNodeCompleteKey, "");
        PlayerProfile::SetString(SagaMapManager::PendingNodeUnlockKey, "");
    }
    void Submit(const std::string& node, int grade) {
        // Doubled braces are literal ones to fmt, so node 1_2 with grade 1 is sent as {"node_id":
        // "1_2", "grade": 1}.
        Admin("debug_saga_node", fmt::format(R"({{"node_id": "{}", "grade": {}}})", node, grade));
    }
    // The index counts from zero while node names count from one: index 2 is node 1_3 in chapter
    // one. After a move to another chapter the same index gives that chapter's node.
    static PhotoNodeUIComponent& NodeUI(int index) { return *Screen().Nodes().at(index); }
    /// Up to the screen's entry, without waiting for it to take input.
    void OpenChapterOne() {
        Play("trigger ChapterSelect\nwait-view ChapterSelectPopup\ntap Chapter1/Card/Enter");
        // Stops as soon as the view's name changes, so a test can look at the sequence from its
        // beginning. A failed assertion here leaves this helper but not the test that called it.
        ASSERT_TRUE(GetDriver().StepUntil(
            [] { return FlowManager::Instance()->CurrentViewName() == PhotoNodeSelectScreen::ScreenName; }, 5));
    }
    void EnterChapter(int slot) {
        // The slot is the card's number in the chapter list, from one. The extra half second lets
        // the screen settle before a test reads it.
        Play(
            fmt::format("trigger ChapterSelect\nwait-view ChapterSelectPopup\ntap Chapter{}/Card/Enter\n"
                        "wait-view PhotoNodeSelectScreen\nwait 0.5",
                        slot));
    }
    // Looked up anew on each call, because a restart or a new visit may change what the context
    // holds. Call it once the screen has been opened, since the pointer is dereferenced unchecked.
    static PhotoNodeSelectScreen& Screen() { return *GameContext::Instance()->PhotoNodeSelectScreen; }
};

TEST_F(PhotoNodeSelect, OpensOnTheFurthestNodeAndStartsItsPhotoInTheStudio) {
    // Grades 0 and 1 both count as passed, so two graded nodes leave 1_3 as the furthest open one.
    Grade("1_1", 0);
    Grade("1_2", 1);
    EnterChapter(1);
    EXPECT_EQ(Screen().SelectedNode()->Id, "1_3");
    // Counts the active objects rather than the size of the list, so what is checked is the ten
    // nodes the player sees.
    EXPECT_EQ(std::ranges::count_if(Screen().Nodes(), [](const auto& node) { return node->Object().IsActiveSelf(); }),
              10);
    Play("expect \"Photo task 3\"");

    Play("tap Play");
    // Taken right after the tap and kept, so that the later check that it was lifted looks at the
    // same curtain.
    const auto curtain = TransitionPopup::Instance();
    ASSERT_TRUE(curtain);
    EXPECT_TRUE(curtain->Object().IsActiveSelf()) << "drawn while the studio comes up";
    Play("wait-view PhotoCustomiseScreen\nwait 3");
    EXPECT_FALSE(curtain->Object().IsActiveSelf()) << "lifted by the studio";
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::NodeToFocusKey), "1_3");
    EXPECT_EQ(GameContext::Instance()->SagaMapManager->CurrentNode->Id, "1_3");
}

TEST_F(PhotoNodeSelect, OnlyATopGradedNodeIsSimulatedAndLeavingReturnsToTheChapters) {
    Grade("1_1", 0);
    Grade("1_2", 1);
    EnterChapter(1);
    Play("tap \"2\"\nwait 0.5");
    EXPECT_EQ(Screen().SelectedNode()->Id, "1_2");
    // Called directly instead of through the panel's button, to show that the method itself
    // refuses a node below the top grade. Lower grades are better: 0 is the top and 1 is not.
    Screen().SimulateNode();
    Play("wait 1");
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "PhotoNodeSelectScreen") << "grade 1 is not the top";

    Screen().NodeOnClick(Screen().Nodes().front()->SagaNode());
    Play("tap Simulate\nwait-view RewardPopup\ntap Collect\nwait-view PhotoNodeSelectScreen");
    // Analytics: a replay is a play of its own, started and ended as simulated.
    const auto events = WrittenAnalyticsEvents(m_folder.GetPath());
    // Builds a predicate for one event name on node 1_1. The level is looked for before it is
    // read, as other events may carry no such attribute. The name is kept as a view, which holds
    // here because the callers pass literals.
    const auto named = [](std::string_view name) {
        return [name](const Json& e) {
            return e["event"].AsString() == name && e["attributes"].Contains("level") &&
                   e["attributes"]["level"].AsString() == "1_1";
        };
    };
    const auto ended = std::ranges::find_if(events, named("Level End"));
    ASSERT_NE(ended, events.end());
    EXPECT_EQ((*ended)["metrics"]["result"].AsInt(), static_cast<int>(ANXTracking::LevelEndResult::Simulated));
    // The search ends at the end event and returns that position when nothing is found, so a start
    // written after the end would fail the check.
    EXPECT_NE(std::find_if(events.begin(), ended, named("Level Start")), ended) << "started before it ended";
    Play("tap Back\nwait-view ChapterSelectPopup 10");
}

TEST_F(PhotoNodeSelect, AChapterWithNothingOpenSaysSo) {
    // Choosing the chapter through its saved key and going straight to the screen gets around the
    // chapter list. No node has been graded, so chapter three has none to select.
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, "chapter_3");
    Play("trigger GoToPhotoNodeSelect\nwait-view PhotoNodeSelectScreen\nwait 0.5");
    EXPECT_EQ(Screen().SelectedNode(), nullptr);
    Play("expect \"This chapter opens once the one before it is done.\"\nexpect-not \"Take photo\"");
}

TEST_F(PhotoNodeSelect, AFirstPassPlaysTheNodesPassingThePathItsOpeningAndItsPanelWithInputOffAndAgainIfCutShort) {
    Grade("1_1", 0);
    // Submitted without clearing the keys: 1_2 is left to be shown as passed and 1_3 to be shown
    // as opening.
    Submit("1_2", 1);
    ASSERT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeCompleteKey), "1_2");
    ASSERT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeUnlockKey), "1_3");
    // Cut short by closing the game, the sequence waits for the next visit.
    OpenChapterOne();
    Play("wait 1");
    EXPECT_GT(EnableInputScope::DisableInputCount(), 0);
    // The restart comes one second into the sequence. The unlock key must outlive it, or the next
    // visit would have nothing to replay.
    Play("restart\nwait-view SanctuaryScreen\nwait 1");
    ASSERT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeUnlockKey), "1_3");

    // The map's own unlock is not the one asked about here.
    PlayerProfile::DeleteKey(SagaMapManager::UnlockAnimationPendingKey);
    OpenChapterOne();
    const auto& passed = NodeUI(1);
    const auto& opened = NodeUI(2);
    // The intro state is 0 for a shut node, 1 for an open one and 2 for one shown as passed. The
    // server already has 1_2 passed and 1_3 open, but the screen holds both one state back until
    // their moment comes.
    EXPECT_EQ(passed.IntroState(), 1) << "not yet shown as passed";
    EXPECT_EQ(opened.IntroState(), 0) << "still shut";
    EXPECT_FALSE(opened.FlavourVisuals()->PathShown());
    EXPECT_FALSE(Screen().IsReady());
    EXPECT_GT(EnableInputScope::DisableInputCount(), 0);
    const Ombrel::Tutorial::IsInPhotoFlow inPhotoFlow;
    EXPECT_TRUE(inPhotoFlow.IsConditionMet()) << "the tutorial waits for what the photo did";

    // Takes the time to wait from here on, not a point in the sequence. The waits add up: 2.9,
    // then 0.2 more makes 3.1, then 2.0 makes 5.1, and so on. The checks on both sides of a step
    // pin down when it happens.
    const auto at = [&](double seconds) { Play(fmt::format("wait {}", seconds)); };
    at(2.9);
    EXPECT_EQ(passed.IntroState(), 1);
    at(0.2);  // 3.1 s: the node shows its pass.
    EXPECT_EQ(passed.IntroState(), 2);
    EXPECT_FALSE(opened.FlavourVisuals()->PathShown());
    at(2.0);  // 5.1 s: the path to the next node fills.
    EXPECT_TRUE(opened.FlavourVisuals()->PathShown());
    EXPECT_EQ(opened.IntroState(), 0);
    at(0.5);  // 5.6 s: the node opens.
    EXPECT_EQ(opened.IntroState(), 1);
    EXPECT_FALSE(opened.FlavourVisuals()->FlavourShown());
    EXPECT_GT(EnableInputScope::DisableInputCount(), 0);
    at(0.25);  // 5.85 s: its flourish and its panel.
    EXPECT_TRUE(opened.FlavourVisuals()->FlavourShown());
    EXPECT_EQ(Screen().SelectedNode()->Id, "1_3");
    EXPECT_TRUE(Screen().IsReady());
    EXPECT_FALSE(inPhotoFlow.IsConditionMet());
    // Exactly zero is needed: one disabling scope left over would keep the player's input off
    // after the sequence.
    EXPECT_EQ(EnableInputScope::DisableInputCount(), 0);
    // Both keys are empty once the sequence has run to its end, so a later visit has nothing left
    // to replay.
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeCompleteKey), "");
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeUnlockKey), "");
    Play("expect \"Photo task 3\"");
}

// The chapter's last task passed for the first time: the task that opens is in the next chapter, so nothing here is
// chosen for the player and the panel stays closed.
TEST_F(PhotoNodeSelect, APassThatOpensNothingHereLeavesThePanelClosed) {
    // The first nine are graded with their keys cleared, which leaves the pass of 1_10 as the one
    // thing to play.
    for (int node = 1; node < 10; ++node) Grade(fmt::format("1_{}", node), 0);
    Submit("1_10", 0);
    ASSERT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeCompleteKey), "1_10");
    OpenChapterOne();
    EXPECT_FALSE(Screen().InfoPanel()->Visible());
    // Just past the three seconds at which a pass is shown. With no unlock to follow, the pass key
    // is already cleared by then.
    Play("wait 3.1");
    EXPECT_EQ(NodeUI(9).IntroState(), 2) << "shown as passed";
    EXPECT_FALSE(Screen().InfoPanel()->Visible());
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeCompleteKey), "");
}

TEST_F(PhotoNodeSelect, TheChosenNodesPanelSwapsBehindItsDisappearanceAndOffersAReplayOnlyAtTheTopGrade) {
    Grade("1_1", 0);
    Grade("1_2", 1);
    EnterChapter(1);
    const auto& panel = *Screen().InfoPanel();
    ASSERT_EQ(panel.NodeData()->Id, "1_3");
    EXPECT_FALSE(panel.CanSimulate()) << "never tried";
    Play("expect \"Photo task 3\"\nexpect \"Show in the photo\"\nexpect \"Rewards\"");

    Screen().NodeOnClick(Screen().Nodes()[1]->SagaNode());
    // The animator may enter the state at once or a few frames after the click, so the current
    // state is tried first and then up to 0.2 seconds are allowed. The new task's text is expected
    // only after the longer wait that follows.
    EXPECT_TRUE(
        panel.Object().GetComponent<Animator>()->CurrentState(0).IsName("InfoPanelDisappear") ||
        GetDriver().StepUntil(
            [&] { return panel.Object().GetComponent<Animator>()->CurrentState(0).IsName("InfoPanelDisappear"); },
            0.2));
    Play("wait 0.6\nexpect \"Photo task 2\"");
    EXPECT_FALSE(panel.CanSimulate()) << "grade 1 is not the top";
    Screen().NodeOnClick(Screen().Nodes()[0]->SagaNode());
    Play("wait 0.6\nexpect \"Photo task 1\"");
    EXPECT_TRUE(panel.CanSimulate());
}

// False as well when there is no manager or no conversation of this kind, so it can be asked at
// any time, even on a screen that has never shown one.
bool InConversation() {
    const auto conversations = ConversationManager::Get();
    return conversations && conversations->InPersonConversation && conversations->InPersonConversation->Open();
}

TEST_F(PhotoNodeSelect, TheStoryAfterAChaptersLastTaskIsToldOnceAfterItsPassAndNotAgainOnTheMap) {
    for (int node = 1; node <= 9; ++node) Grade(fmt::format("1_{}", node), 0);
    // As when the chapter's last task is the one being played.
    GameContext::Instance()->SagaMapManager->CurrentNode =
        BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName("1_10");
    Submit("1_10", 1);
    // Back from the photo's feed, as after the task was played from here.
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, "chapter_1");
    Play("trigger GoToPhotoNodeSelect");
    ASSERT_TRUE(GetDriver().StepUntil(
        [] { return FlowManager::Instance()->CurrentViewName() == PhotoNodeSelectScreen::ScreenName; }, 5));
    // The pass shows at about three seconds and the story two seconds after it. Four seconds is
    // therefore too early, and the 1.5 added below reaches 5.5, just past its start.
    Play("wait 4");
    EXPECT_FALSE(InConversation()) << "two seconds after the pass has shown";
    Play("wait 1.5");
    ASSERT_TRUE(InConversation());
    EXPECT_FALSE(Screen().IsReady());
    // Each tap moves the story on. The limit of eight keeps a story that will not close from
    // looping forever; the assertion after the loop then fails instead.
    for (int line = 0; line < 8 && InConversation(); ++line) Play("tap Dimmer\nwait 1.5");
    ASSERT_FALSE(InConversation());
    Play("wait 0.5");
    EXPECT_TRUE(Screen().IsReady());
    EXPECT_TRUE(PlayerProfile::GetBool(PhotoNodeSelectScreen::PostConversationSeenKey("1_10")));

    // The key holds the number of the chapter waiting to be opened, here 2, and -1 once that
    // opening has been played. The default of 0 stands apart from both, so a missing key cannot
    // pass for either.
    ASSERT_EQ(PlayerProfile::GetInt(SagaMapManager::PendingChapterUnlockKey, 0), 2);
    // The next chapter opened: two seconds later the screen leads to the chapter list, which plays its opening.
    Play("wait-view ChapterSelectPopup 5\nwait 4");
    EXPECT_EQ(PlayerProfile::GetInt(SagaMapManager::PendingChapterUnlockKey, 0), -1) << "played";
    Play("tap Chapter1/Card/Enter\nwait-view PhotoNodeSelectScreen 10\nwait 4");
    EXPECT_FALSE(InConversation()) << "told once";
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "PhotoNodeSelectScreen") << "no opening left to play";
}

TEST_F(PhotoNodeSelect, NextLeadsToTheFollowingChapterUntilTheLast) {
    EnterChapter(1);
    // The screen stays open and changes its chapter in place, and the saved key follows, so a
    // later visit would open the chapter last shown.
    Play("tap Next\nwait 1\nexpect \"Sweet Dreams\"");
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::SelectedChapterKey), "chapter_2");
    Play("tap Next\nwait 1");
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::SelectedChapterKey), "chapter_3");
    Play("expect-not \"Next\"");
}

TEST_F(PhotoNodeSelect, NodesStandAlongThePathByTheirDistanceAndOffsetsAndTheChosenOneScrollsIntoView) {
    Grade("1_1", 0);
    // Six passed nodes make the seventh the chosen one, far enough along the path that the screen
    // has to scroll.
    for (int node = 2; node <= 6; ++node) Grade(fmt::format("1_{}", node), 1);
    EnterChapter(1);
    ASSERT_EQ(Screen().SelectedNode()->Id, "1_7");
    // Reads the position afresh on each call, which lets the same helper compare the layout before
    // and after the change of language.
    const auto position = [](int index) { return RectTransform::Of(NodeUI(index)).AnchoredPosition(); };
    const Vec2 first = position(0), second = position(1);
    EXPECT_FLOAT_EQ(second.x - first.x, first.x) << "evenly spaced, the first one step from the start";
    EXPECT_NE(first.y, second.y) << "the offsets take turns";
    // The third node is back at the first one's height, so the offsets alternate between two
    // values.
    EXPECT_EQ(position(2).y, first.y);
    // The trail into a node turns towards the node before; downhill it is also flipped.
    const auto* uphill = NodeUI(1).FlavourVisuals()->PathToNode();
    const auto* downhill = NodeUI(2).FlavourVisuals()->PathToNode();
    EXPECT_FALSE(NodeUI(0).FlavourVisuals()->PathToNode()->IsActiveSelf()) << "the first node has no trail";
    // The slope from the first node to the second. The next stretch has the opposite slope,
    // because the heights alternate over equal steps. The sign is not assumed: the scale checks
    // below expect the flip on whichever of the two trails runs down.
    const float angle = glm::degrees(std::atan2(second.y - first.y, second.x - first.x));
    // DeltaAngle from zero gives a signed angle, so a rotation stored as 340 degrees compares as
    // -20.
    EXPECT_NEAR(Maths::DeltaAngle(0, uphill->LocalEulerAngles().z), angle, 0.01f);
    EXPECT_NEAR(Maths::DeltaAngle(0, downhill->LocalEulerAngles().z), -angle, 0.01f);
    EXPECT_EQ(angle < 0, uphill->LocalScale().y < 0);
    EXPECT_EQ(angle > 0, downhill->LocalScale().y < 0);
    // Each place of the path wears its own flourish.
    EXPECT_NE(NodeUI(0).FlavourVisuals()->NodeFlavour(), NodeUI(1).FlavourVisuals()->NodeFlavour());

    // The chosen node rests at the same place whichever way the language reads.
    const auto& content = RectTransform::Of(*NodeUI(0).Object().Parent());
    const float scrolled = content.AnchoredPosition().x, seventh = position(6).x;
    EXPECT_LT(scrolled, 0) << "the seventh node is past the first screen";
    Play("language arabic\nwait 0.2");
    EXPECT_FLOAT_EQ(position(6).x, -seventh);
    EXPECT_LT(position(1).x, position(0).x) << "read from the right";
    EXPECT_EQ(RectTransform::Of(NodeUI(0)).AnchorMin().x, 1.0f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, -scrolled);
    EXPECT_NEAR(Maths::DeltaAngle(0, uphill->LocalEulerAngles().z), -angle, 0.01f) << "the trail mirrored";
    Play("language english\nwait 0.2");
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, scrolled);
}

TEST_F(PhotoNodeSelect, TheScrollRestsANodeShortOfTheStartButNeverBeforeTheStartOrPastTheEnd) {
    EnterChapter(1);
    const auto& scroll = *Screen().Object().FindAll("Path").at(0)->GetComponent<PhotoNodeSelectCameraScroll>();
    const auto& content = RectTransform::Of(*NodeUI(0).Object().Parent());
    // The furthest the content can move is its own width less that of the area showing it: 3000 in
    // a view of 1000 could travel 2000. Targets are held between 0 and this, so a point beyond the
    // end still gives the full travel.
    const float travel = content.Size().x - content.ParentRect()->Size().x;
    ASSERT_GT(travel, 0);
    EXPECT_EQ(scroll.TargetFor(100), 0) << "a node near the start needs no scroll";
    EXPECT_EQ(scroll.TargetFor(content.Size().x + 1000), travel);
    EXPECT_EQ(content.AnchoredPosition().x, 0) << "the first node is in view from the start";
}

TEST_F(PhotoNodeSelect, NodesShowTheirPropTheirGateTheirStoryAndAGatedLastTasksPrize) {
    EnterChapter(1);
    // The first node's possible rewards begin with a blueprint, which stands for the prop it builds.
    const ItemPtr hero = NodeUI(0).HeroItem();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->ID, 10011);
    EXPECT_TRUE(hero->CheckItemIsOfType(ItemTypeID::Prop));
    EXPECT_TRUE(NodeUI(9).ConversationShown()) << "the chapter's last task tells a story";
    EXPECT_FALSE(NodeUI(8).ConversationShown());
    EXPECT_FALSE(NodeUI(9).HeroUnlockShown()) << "no gate of its own";

    // Nodes are read by index after each move, so from here index 0 means chapter two's first
    // node, and after the next move chapter three's.
    Play("tap Next\nwait 1");
    EXPECT_TRUE(NodeUI(0).BlockedShown()) << "shut by its gate";
    EXPECT_FALSE(NodeUI(1).BlockedShown()) << "shut, but without a gate";
    Play("tap Next\nwait 1");
    EXPECT_TRUE(NodeUI(9).HeroUnlockShown());
    EXPECT_TRUE(NodeUI(9).BlockedShown());
    EXPECT_FALSE(NodeUI(8).HeroUnlockShown()) << "not the last";
    Play("expect \"0/4\"");  // the first node's gate, in view

    // An open gate and a told story take their marks away.
    Play("trigger GoToSanctuary\nwait-view SanctuaryScreen");
    for (int node = 1; node <= 10; ++node) Grade(fmt::format("1_{}", node), 0);
    // Marks the chapter's opening as played and, with the next line, its story as told. Otherwise
    // the ten passes would set both off on the way in and hold up the checks.
    PlayerProfile::SetInt(SagaMapManager::PendingChapterUnlockKey, -1);
    PlayerProfile::SetBool(PhotoNodeSelectScreen::PostConversationSeenKey("1_10"), true);
    EnterChapter(1);
    EXPECT_FALSE(NodeUI(9).ConversationShown()) << "passed";
    Play("tap Next\nwait 1");
    EXPECT_FALSE(NodeUI(0).BlockedShown()) << "open";
}

TEST_F(PhotoNodeSelect, ClosingThePanelKeepsTheNodeChosenAndTheRewardsStartAtTheReadingSide) {
    Grade("1_1", 0);
    EnterChapter(1);
    Screen().CloseInfoPanelOnClick();
    EXPECT_FALSE(Screen().InfoPanel()->Visible());
    EXPECT_EQ(Screen().SelectedNode()->Id, "1_2");
    Play("expect-not \"Take photo\"");
    // A tap on the node that is still chosen must open its panel again, although the selection
    // does not change.
    Play("tap \"2\"\nwait 0.5\nexpect \"Take photo\"");

    Play("language arabic\nwait 0.2");
    const auto& row = RectTransform::Of(*Screen().Object().FindAll("Rewards/Cells/Row").at(0));
    EXPECT_EQ(row.AnchorMin().x, 1.0f) << "the strip starts on the right";
    EXPECT_EQ(row.Pivot().x, 1.0f);
}

TEST_F(PhotoNodeSelect, ARunningChapterEventsChapterWearsTheSeasonAndItsTimeLeftAndLeadsBackToTheEventHub) {
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    // The schedule fills in some time after the start, so both events are awaited before either is
    // dereferenced.
    ASSERT_TRUE(GetDriver().StepUntil([&] { return schedule->SagaMap && schedule->ThemedEvent; }, 10));
    if (schedule->ThemedEvent->Theme() == EventTheme::Default) {
        // On into the next season, which the schedule takes up on the return to the game; the day's gift stays away.
        Admin("debug_daily_login", R"({"claimed_day": 0, "claimed_at": 4102444800, "claimed_bonus": true})");
        const auto left = (schedule->ThemedEvent->End() - Utils::GetServerTime()).TotalSeconds();
        // Sixty seconds past the end of the current event: with 3600 left, the clock moves on by
        // 3660. The pause and resume then stand for leaving the game and coming back.
        Play(fmt::format("advance {}\npause\nresume", static_cast<int>(left) + 60));
        ASSERT_TRUE(GetDriver().StepUntil(
            [&] { return schedule->SagaMap && schedule->ThemedEvent->Theme() != EventTheme::Default; }, 10));
    }
    const auto database = EventThemeDatabase::Instance();
    const EventThemeData& plain = *database->GetTheme(EventTheme::Default);
    const EventThemeData& season = *database->GetTheme(schedule->ThemedEvent->Theme());
    // Compares addresses, not contents. If the season had no entry of its own, the colour checks
    // below could pass without showing that the screen had changed its theme.
    ASSERT_NE(&season, &plain) << "a season that dresses the chapter";
    const auto colour = [](std::string_view path) {
        return Screen().Object().FindAll(path).at(0)->GetComponent<Graphic>()->GetColour();
    };
    // The season is already running here, yet an ordinary chapter must keep the default theme.
    EnterChapter(1);
    EXPECT_EQ(Screen().CurrentTheme(), EventTheme::Default);
    // Asks about the whole hierarchy, so a banner under a hidden parent counts as hidden too.
    const auto banner = [] { return Screen().Object().FindAll("Header/Banner").at(0)->IsActiveInHierarchy(); };
    EXPECT_FALSE(banner()) << "no event in a main chapter";
    EXPECT_EQ(colour("Header/Title"), plain.TitleColour());
    EXPECT_EQ(colour("Content/Node/Button"), plain.PhotoNodeColour());

    Play("trigger GoToSanctuary\nwait-view SanctuaryScreen");
    // An event's chapter is chosen by the event's id, in the same key that otherwise holds names
    // such as chapter_1.
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, schedule->SagaMap->EventID());
    Play("trigger GoToPhotoNodeSelect\nwait-view PhotoNodeSelectScreen\nwait 0.5");
    EXPECT_EQ(Screen().CurrentTheme(), schedule->ThemedEvent->Theme());
    EXPECT_TRUE(banner()) << "with the time left on it";
    // The season's seven colours and its pictures, on the header and on every node of the path.
    EXPECT_EQ(colour("Header/Title"), season.TitleColour());
    EXPECT_EQ(colour("Header/Subtitle"), season.SubtitleColour());
    EXPECT_EQ(colour("Banner/Face"), season.BannerColour());
    EXPECT_EQ(colour("Banner/Shadow"), season.BannerShadowColour());
    EXPECT_EQ(colour("Face/Band"), season.BannerFlavourColour());
    for (const auto& node : Screen().Object().FindAll("Content/Node")) {
        // Inactive nodes are not part of the chapter on show, so they are not held to the season's
        // colours.
        if (!node->IsActiveSelf()) continue;
        EXPECT_EQ(node->FindAll("Button").at(0)->GetComponent<Graphic>()->GetColour(), season.PhotoNodeColour());
        EXPECT_EQ(node->FindAll("Unlocked/Number").at(0)->GetComponent<Graphic>()->GetColour(),
                  season.NodeNumbersColour());
    }
    const auto picture = [](std::string_view path) {
        return Screen().Object().FindAll(path).at(0)->GetComponent<ImageGraphic>()->GetSprite();
    };
    EXPECT_EQ(picture("Face/FlavourStart"), season.GetMapFlavour(0));
    EXPECT_EQ(picture("Face/FlavourEnd"), season.GetMapFlavour(1));
    Play("expect-not \"Next\"\ntap Back\nwait-view EventHUBScreen 10");
}

}  // namespace
