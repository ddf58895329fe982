#include <gtest/gtest.h>

#include "game/debug/panels/DebugSkipNUFUI.h"

namespace {

using State = DebugSkipNUFUI::StepState;
using Ids = std::vector<std::string>;

/// The first tutorial is never listed; a milestone is what comes before the first "_".
const Ids Flow{"Intro", "Step01_a", "Step01_b", "Step02_a", "CON_a", "Plain"};

TEST(DebugSkipNUF, GroupsTheListedTutorialsIntoMilestones) {
    EXPECT_EQ(DebugSkipNUFUI::Milestones(Flow), (Ids{"Step01", "Step02", "CON", "Plain"}));
    EXPECT_EQ(DebugSkipNUFUI::Milestones({"Step09_first"}), Ids{});
}

TEST(DebugSkipNUF, ColoursFinishedThenPassedOverThenTheRest) {
    const Ids milestones = DebugSkipNUFUI::Milestones(Flow);
    struct Case {
        std::vector<bool> finished;
        int selected;
        std::vector<State> want;
    };
    for (const auto& [finished, selected, want] : std::initializer_list<Case>{
             {{false, false, false, false, false, false}, 0, std::vector(5, State::Remaining)},
             // The first tutorial's own state is never looked at.
             {{true, true, true, false, false, false},
              1,
              {State::Finished, State::Finished, State::Remaining, State::Remaining, State::Remaining}},
             {{false, true, false, false, false, false},
              2,
              {State::Finished, State::Skipped, State::Skipped, State::Remaining, State::Remaining}},
             // A finished tutorial after the green run does not turn grey.
             {{false, false, false, false, true, false},
              1,
              {State::Skipped, State::Skipped, State::Remaining, State::Remaining, State::Remaining}},
         }) {
        EXPECT_EQ(DebugSkipNUFUI::Colouring(Flow, finished, milestones, selected), want) << selected;
    }
}

TEST(DebugSkipNUF, MarksEveryListedTutorialBeforeTheMilestone) {
    EXPECT_EQ(DebugSkipNUFUI::PassedOver(Flow, "Step02"), (Ids{"Step01_a", "Step01_b"}));
    EXPECT_EQ(DebugSkipNUFUI::PassedOver(Flow, "Step01"), Ids{});
    // No tutorial begins with these: all but the first are marked.
    EXPECT_EQ(DebugSkipNUFUI::PassedOver(Flow, "ALL"), (Ids{"Step01_a", "Step01_b", "Step02_a", "CON_a", "Plain"}));
    EXPECT_EQ(DebugSkipNUFUI::PassedOver(Flow, "Intro"), DebugSkipNUFUI::PassedOver(Flow, "ALL"));
}

}  // namespace
