/*
 * Plays conversations in the running game and checks when they end, what they show and what they
 * claim. Most tests start one through the manager's routine, which is wrapped so that a shared
 * flag turns true when it finishes; the test then lets time pass with Play, taps, and reads the
 * flag. Two tests launch hand-written steps on the in-person screen instead, after making sure
 * that its view is loaded. Whether a conversation blocks input decides its end: one that does not
 * block ends when its last line is shown, though its panel stays open.
 */
#include "engine/canvas/CanvasGroup.h"
#include "game/app/CoroutineManager.h"
#include "game/model/VOSKUser.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/conversations/ConversationBackground.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/PlayTest.h"

namespace {

// Both parameters are taken by value, so the coroutine's frame owns the dialogue and a share of
// the flag, and it can still write the flag after the caller has returned.
Routine RunAndNote(Routine dialogue, std::shared_ptr<bool> ended) {
    co_await dialogue;
    *ended = true;
}

class Conversations : public PlayTest {
protected:
    void SetUp() override { Play("wait-view SanctuaryScreen\nwait 1"); }

    // Comes back without waiting for the conversation. The flag stays false until the routine has
    // run to its end, so callers let time pass with Play before they read it.
    static std::shared_ptr<bool> Show(const std::string& id, bool blocksInput) {
        auto ended = std::make_shared<bool>(false);
        CoroutineManager::Instance()->RegisterScheduledEnumerator(
            RunAndNote(ConversationManager::ShowConversation(id, blocksInput, std::nullopt, {}, std::nullopt), ended));
        return ended;
    }

    static ConversationManager& Manager() { return *ConversationManager::Get(); }

    /// The welcome's gift comes once the starting kitten is chosen, which these players skipped.
    void ChooseTheStartingKitten() { Play(R"(admin POST debug_nuf {"skip_to":"2"})"); }
};

TEST_F(Conversations, ABubbleThatDoesNotBlockEndsOnItsLastLineAndALaterOneIsNotEndedByIt) {
    const auto first = Show("quick_photo", false);
    Play("wait 0.2");
    EXPECT_FALSE(*first) << "the line is still being revealed";
    Play("wait 2\nexpect \"Tap the camera to take your very first photo!\"");
    EXPECT_TRUE(*first);
    EXPECT_TRUE(Manager().FloatingConversation->Open()) << "it stays until it is closed";

    // Closing is a routine too, so it is registered and given half a second before the panel is
    // checked.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(ConversationManager::ForceCloseConversation());
    Play("wait 0.5\nexpect-not \"Tap the camera\"");
    EXPECT_FALSE(Manager().FloatingConversation->Open());

    // The same panel, which the first left ready, must not end the second at once.
    const auto second = Show("quick_photo", false);
    Play("wait 0.2");
    EXPECT_FALSE(*second);
    Play("wait 2");
    EXPECT_TRUE(*second);
}

TEST_F(Conversations, InPersonATapCompletesTheLineAndTheNextGoesOnAndOneThatDoesNotBlockEndsShown) {
    const auto ended = Show("welcome", false);
    Play("wait 0.6");
    auto& screen = *Manager().InPersonConversation;
    // This tap comes while the line is still being revealed, so it only completes the text. The
    // second tap finds a whole line and moves on to the next.
    screen.OnTap();
    Play("wait 0.1\nexpect \"Mind if I bring my camera?\"");
    screen.OnTap();
    Play("wait 0.3\nexpect-not \"Mind if I bring my camera?\"");
    // The last line has begun but is not fully revealed yet, so the dialogue is still running.
    EXPECT_FALSE(*ended);
    Play("wait 2\nexpect \"Healthy, happy cats make the best photos.\"");
    EXPECT_TRUE(*ended) << "it ends once its last line shows, without waiting to be closed";
    screen.OnTap();
    Play("wait 2");
    EXPECT_TRUE(screen.Open()) << "taps do not close it";
}

TEST_F(Conversations, TheListenerStandsBehindTheSpeakerWithoutABoxAndTheBackKeyActsAsATap) {
    Show("welcome", true);
    Play("wait 0.6");
    const SceneObject& screen = Manager().InPersonConversation->Object();
    const auto left = screen.Find("SafeArea/Speakers/Left"), right = screen.Find("SafeArea/Speakers/Right");
    ASSERT_TRUE(left && right);
    // The box is what tells the speaker from the listener, so its own active flag is enough to see
    // whose line it is.
    const auto speaking = [](const Handle<SceneObject>& side) { return side->Find("Box")->IsActiveSelf(); };
    // The first line is the left speaker's: the right one listens behind, without a box.
    EXPECT_TRUE(speaking(left));
    EXPECT_FALSE(speaking(right));
    // Later siblings are drawn over earlier ones, so the smaller index is the one behind.
    EXPECT_LT(right->SiblingIndex(), left->SiblingIndex());

    Play("back\nwait 0.1\nexpect \"Mind if I bring my camera?\"");
    // The first back completed the line, and this one goes on to the next, where the two sides
    // swap their roles.
    Play(
        "back\nwait 3\nexpect-not \"Mind if I bring my camera?\"\nexpect \"Healthy, happy cats make the best "
        "photos.\"");
    EXPECT_FALSE(speaking(left));
    EXPECT_TRUE(speaking(right));
    EXPECT_LT(left->SiblingIndex(), right->SiblingIndex());
    Play("shot conversation-listener.png");
}

TEST_F(Conversations, ARewardShowsFromTheLineThatNamesItUntilALineNamesAnotherOrNone) {
    ChooseTheStartingKitten();
    CoroutineManager::Instance()->RegisterScheduledEnumerator(
        TutorialViews::Ensure(TutorialViews::InPersonConversation));
    Play("wait 0.5");
    auto& screen = *Manager().InPersonConversation;
    // One entry for each line: none, a reward, the same again, none, and a different one. This
    // covers a reward that appears, stays, goes away and comes back changed.
    const std::vector<std::string> rewards = {"", "convo_coming_home", "convo_coming_home", "", "node_1_1"};
    std::vector<ConversationStep> steps;
    for (int line = 0; line < static_cast<int>(rewards.size()); ++line) {
        // The steps carry the id of a real conversation, because closing the dialogue claims that
        // conversation's gift.
        steps.push_back({.ConversationID = "coming_home",
                         .StepID = line + 1,
                         .Background = "-1",
                         .RewardID = rewards[line],
                         .LeftPoseID = 0,
                         .LeftCharacterID = 1,
                         .LeftStringID = "convo.welcome_1",
                         .RightPoseID = 0,
                         .RightCharacterID = 6});
    }
    screen.Launch(steps, true, std::nullopt, {}, std::nullopt);
    const auto gift = screen.Object().Find("SafeArea/Gift")->GetComponent<CanvasGroup>();
    for (int line = 0; line < static_cast<int>(rewards.size()); ++line) {
        Play("wait 4");
        EXPECT_EQ(screen.DisplayedReward(), rewards[line]) << "line " << line + 1;
        // A gift that is still active but has faded out does not count as shown, hence the check
        // of its opacity.
        const bool shown = gift->Object().IsActiveInHierarchy() && gift->Alpha() > 0.5f;
        EXPECT_EQ(shown, !rewards[line].empty()) << "line " << line + 1;
        if (line == 4) Play("shot conversation-reward-line-5.png");
        // The first tap shows the whole line if it is still being revealed, and goes on otherwise.
        screen.OnTap();
        // If the first tap has already gone on, the second falls into the reveal of the new line
        // and completes it, so no line is skipped.
        Play("wait 0.1");
        screen.OnTap();
    }
    // Closing claims the conversation's gift once.
    Play("wait-view RewardPopup 10\nwait 1\ntap \"Collect\"\nwait 4");
    EXPECT_FALSE(screen.Busy());
    EXPECT_TRUE(FlowManager::Instance()->PopupStack().empty());
}

TEST_F(Conversations, AGiftOfADialogueIsShownOnceAndAReplayRightAfterItWaitsForItThenClaimsNothingAndShowsNoPopup) {
    ChooseTheStartingKitten();
    auto ended = Show("coming_home", true);
    // Four seconds let each line finish by itself, so each tap goes on instead of completing text.
    for (int tap = 0; tap < 4; ++tap) Play("wait 4\ntap 640,360");
    Play("wait-view RewardPopup 10\nexpect \"150\"\ntap \"Collect\"\nwait 2");
    EXPECT_TRUE(*ended);

    ended = Show("coming_home", true);
    // The replay may first have to wait for the gift, so up to eight taps are allowed. The loop
    // stops as soon as the dialogue has ended, or further taps would land on the screen beneath.
    for (int tap = 0; tap < 8 && !*ended; ++tap) Play("wait 4\ntap 640,360");
    Play("wait 2\nexpect-not \"You got\"");
    EXPECT_TRUE(*ended);
    EXPECT_TRUE(FlowManager::Instance()->PopupStack().empty()) << "no reward popup";
}

TEST_F(Conversations, TheWelcomesGiftClaimedBeforeTheKittenIsChosenIsRefusedAndThePopupSaysSo) {
    // The starting kitten is deliberately not chosen in this test, since that is the state in
    // which the claim is refused. The coins are noted first to show that nothing was paid out.
    const int coins = VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft);
    auto ended = Show("coming_home", true);
    for (int tap = 0; tap < 4; ++tap) Play("wait 4\ntap 640,360");
    Play(R"(wait-view RetryPopup 10
            expect "This gift comes later in the story."
            expect "error 15003"
            shot conversation-early-claim.png
            language french
            wait 0.3
            shot conversation-early-claim-french.png
            language arabic
            wait 0.3
            shot conversation-early-claim-arabic.png
            tap Continue
            wait 2
            expect-not "You got")");
    // A refused claim must still let the dialogue end once the popup is dismissed.
    EXPECT_TRUE(*ended);
    EXPECT_EQ(VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft), coins);
}

TEST_F(Conversations, TheFirstLineNamesABackgroundThatShowsUntilTheDialogueHasClosed) {
    CoroutineManager::Instance()->RegisterScheduledEnumerator(
        TutorialViews::Ensure(TutorialViews::InPersonConversation));
    Play("wait 0.5");
    auto& screen = *Manager().InPersonConversation;
    // Of these ids just 1 gives a background. The others, among them a number without a background
    // and a word that is no number, must leave it null without failing.
    for (const std::string background : {"1", "-1", "0", "7", "one"}) {
        screen.Launch({{.StepID = 1,
                        .Background = background,
                        .LeftPoseID = 0,
                        .LeftCharacterID = 1,
                        .LeftStringID = "convo.welcome_1"}},
                      true, std::nullopt, {}, std::nullopt);
        Play("wait 0.1");
        EXPECT_EQ(static_cast<bool>(screen.Background()), background == "1") << background;
        // The remaining ids are not played to their end, so the next Launch comes without a tap
        // having closed this dialogue.
        if (background != "1") continue;
        // The handle is taken before the dialogue closes, so that the same object can be checked
        // afterwards.
        const auto shown = screen.Background();
        EXPECT_TRUE(shown->Object().IsActiveInHierarchy());
        Play("wait 3");
        screen.OnTap();
        Play("wait 3");
        EXPECT_FALSE(screen.Busy());
        EXPECT_FALSE(shown->Object().IsActiveSelf()) << "it goes with the dialogue";
    }
}

TEST_F(Conversations, AnUnknownConversationIsLoggedAndEndsAtOnce) {
    // The message is expected, so it is allowed before the conversation is started.
    Play("allow \"Can't show conversation with id 'nothing_of_that_name'\"");
    const auto ended = Show("nothing_of_that_name", true);
    Play("wait 0.1");
    // The routine finishes even though nothing was shown, so whoever awaits it is not left
    // hanging.
    EXPECT_TRUE(*ended);
    EXPECT_EQ(Logged("Can't show conversation with id 'nothing_of_that_name', does not exist!"), 1);
}

}  // namespace
