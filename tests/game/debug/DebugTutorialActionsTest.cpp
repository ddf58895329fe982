/*
 * Reads tutorial steps from YAML, performs them and checks what they did to the player's cats and
 * to the requests that reached the server. The QA switch decides the outcome: with it on the steps
 * give cats and items, with it off they log a message and change nothing. Each test sets the
 * switch itself before its first step.
 */
#include <gtest/gtest.h>

#include "bake/Bake.h"
#include "engine/assets/Type.h"
#include "game/debug/DebugTutorialActions.h"
#include "game/debug/QAMode.h"
#include "game/model/VOSKUser.h"
#include "support/OnlineTest.h"

namespace {

using Ombrel::Tutorial::ATutorialAction;

/// The two test-script steps, run as the tutorial manager runs them, against a QA run's server.
class DebugTutorialActionsRun : public OnlineTest {
protected:
    DebugTutorialActionsRun() {
        LogIn();
        Build("components: [Ombrel::Tutorial::TutorialManager]");
    }

    /// Reads the step, performs it and waits for its end.
    void Run(std::string_view yaml) {
        std::shared_ptr<ATutorialAction> step;
        Values::Read(step, Bake::ParseYaml(yaml, "test"), {});
        bool ended = false;
        // Subscribed before the step is performed, since a step may end inside Perform and its
        // signal would be missed.
        step->OnComplete.Subscribe(nullptr, [&] { ended = true; });
        step->Perform();
        ASSERT_TRUE(PumpUntil([&] { return ended; }));
        // The end of a step need not be the end of its traffic. Waiting for quiet lets the cat
        // count and the request list settle before they are read.
        PumpUntilQuiet();
    }

    static std::size_t Cats() { return VOSKUser::Current()->OwnedCats().size(); }
};

TEST_F(DebugTutorialActionsRun, AQARunGivesThePredefinedCatOnceUnlessToldOtherwiseAndTheItems) {
    QAMode::Set(true);
    const std::size_t before = Cats();
    Run("{class: DebugAddCatCustomAction, catCustomID: CocoaChocStripeBase_O}");
    EXPECT_EQ(Cats(), before + 1);
    Run("{class: DebugAddCatCustomAction, catCustomID: CocoaChocStripeBase_O}");
    EXPECT_EQ(Cats(), before + 1) << "once per player";
    Run("{class: DebugAddCatCustomAction, catCustomID: CocoaChocStripeBase_O, onlyAddOnce: false}");
    EXPECT_EQ(Cats(), before + 2);

    Run("{class: DebugAddItemsAction, items: [{itemID: 4001, itemCount: 3}, {itemID: 4001, itemCount: 9}]}");
    const auto sent = m_gameServer.Requests("/debug_inventory");
    // The whole list goes out as one request. Its quantity for the repeated id is 3, neither the
    // later 9 nor the sum 12.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Json::Parse(sent[0].body)["items"]["4001"].IntOr(-1), 3) << "an id's first entry holds";
}

TEST_F(DebugTutorialActionsRun, OutsideAQARunEachOnlyReportsThatItShouldNotBeThere) {
    QAMode::Set(false);
    const std::size_t before = Cats();
    Run("{class: DebugAddCatCustomAction, catCustomID: CocoaChocStripeBase_O}");
    Run("{class: DebugAddItemsAction, items: [{itemID: 4001, itemCount: 3}]}");
    // Run has already asserted that both steps ended, so a refused step does not hold up the
    // tutorial.
    EXPECT_EQ(Logged("DebugAddCatCustomAction can only be used in QA builds, should have been removed"), 1);
    EXPECT_EQ(Logged("Cannot Debug add items, not a debug build"), 1);
    EXPECT_EQ(Cats(), before);
    EXPECT_TRUE(m_gameServer.Requests("/debug_cat_custom").empty());
    EXPECT_TRUE(m_gameServer.Requests("/debug_inventory").empty());
}

}  // namespace
