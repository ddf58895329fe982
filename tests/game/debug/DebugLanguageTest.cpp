/*
 * Checks the pure helpers that several debug panels use to step through languages, list
 * conversations, compare balancing versions and turn waits and rewards into text. The tests share
 * no state and build no scene, so each one stands alone. A change to the wording or order that a
 * panel shows will surface here as a plain value mismatch.
 */
#include <gtest/gtest.h>

#include "game/debug/panels/DebugChangeLanguageUI.h"

namespace {

TEST(DebugLanguageSelect, StepsWrapAtBothEnds) {
    struct Case {
        int index;
        bool forward;
        int want;
    };
    // Three languages, A B C.
    for (const auto& [index, forward, want] : std::initializer_list<Case>{
             {2, true, 0},   // next from C gives A
             {0, false, 2},  // previous from A gives C
             {1, true, 2},
             {1, false, 0},
             {-1, true, 0},   // the current language is none of them
             {-1, false, 2},  // and back from there wraps rather than going below zero
         }) {
        EXPECT_EQ(DebugLanguageSelect::Step(index, 3, forward), want) << index << forward;
    }
    // With no languages there is no index to land on, so the answer is -1, the same value that
    // stands for "none of them" in the cases above.
    EXPECT_EQ(DebugLanguageSelect::Step(0, 0, true), -1);
}

}  // namespace

#include "game/debug/panels/DebugConversationsUI.h"

namespace {

TEST(DebugConversations, ListsEachConversationOnceInOrder) {
    // The result is sorted rather than kept in the order of first appearance: "nursery" comes
    // first in the input and last in the output.
    EXPECT_EQ(DebugConversationsUI::ConversationIDs({"nursery", "nursery", "Intro", "map", "Intro"}),
              (std::vector<std::string>{"Intro", "map", "nursery"}));
    EXPECT_TRUE(DebugConversationsUI::ConversationIDs({}).empty());
}

}  // namespace

#include "game/debug/panels/DebugBalancingUI.h"

namespace {

TEST(DebugBalancing, EditedVersionsMatchTheCurrentOnesInAnyOrder) {
    using V = std::vector<std::string>;
    EXPECT_TRUE(DebugBalancingUI::SameVersions(V{"B", "A"}, V{"A", "B"}));
    // An empty entry still counts, so a blank edited row makes the lists differ. The next case
    // shows that letter case matters too.
    EXPECT_FALSE(DebugBalancingUI::SameVersions(V{"B", "A", ""}, V{"A", "B"}));
    EXPECT_FALSE(DebugBalancingUI::SameVersions(V{"a", "B"}, V{"A", "B"}));
    EXPECT_TRUE(DebugBalancingUI::SameVersions(V{}, V{}));
}

}  // namespace

#include "game/debug/panels/DebugNotificationsMenu.h"

namespace {

TEST(DebugNotifications, WaitsReadAsHoursMinutesAndSeconds) {
    // 130 s is 2 minutes and 10 seconds; the hours are written even when they are zero.
    EXPECT_EQ(DebugNotficationsEntryUI::WaitText(TimeSpan::FromSeconds(130)), "00:02:10");
    EXPECT_EQ(DebugNotficationsEntryUI::WaitText(TimeSpan::FromSeconds(3 * 3600 + 4 * 60 + 5)), "03:04:05");
}

}  // namespace

#include "game/debug/panels/DebugFOMOUI.h"
#include "game/rewards/slots/FOMOManager.h"

namespace {

TEST(DebugFOMO, ASlotsRewardReadsAsItemsOrItsCat) {
    std::optional<ReceivedReward> reward;
    EXPECT_EQ(DebugFOMOSlotUI::RewardText(reward), "unknown");
    reward.emplace();
    reward->SetCustomCatID("Pearl");
    EXPECT_EQ(DebugFOMOSlotUI::RewardText(reward), "Pearl");
    // The cat id is still set here, so this also shows that items take precedence over the cat.
    // Each item reads as id:amount and the entries follow one another directly: "20071:2" and then
    // "5:1".
    reward->SetItems({{20071, 2}, {5, 1}});
    EXPECT_EQ(DebugFOMOSlotUI::RewardText(reward), "20071:25:1");
}

}  // namespace
