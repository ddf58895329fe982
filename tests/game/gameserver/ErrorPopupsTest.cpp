/*
 * Checks when an error popup opens and when the task returned by Show completes, using a small
 * flow of two screens and one popup. A request made before Start, or in the middle of a
 * transition, is held until the popup can open, and its task stays pending until Close. Close goes
 * through m_flow, so Start has to run before it.
 */
#include "game/app/input/EnableInputScope.h"
#include "game/gameserver/requests/IErrorPopups.h"
#include "support/FlowTest.h"

namespace {

using WhenOpen = VOSK::Online::IErrorPopups::WhenOpen;

class ErrorPopups : public FlowTest {
protected:
    void Start() {
        AddScene("Loading", "components: [UIScreen]");
        AddScene("TestHall", "components: [UIScreen]");
        AddScene("TestGarden", "components: [UIScreen]");
        AddScene("TestTrouble", "components: [UIPopup]");
        StartFlow<FlowManager>(R"(
            loadingScreen: {}
            screens: {TestHall: {}, TestGarden: {}}
            popups: {TestTrouble: {}}
            triggers: {TestGarden: TestGarden, TestTrouble: TestTrouble})",
                               "TestHall");
    }

    Task<> Show(WhenOpen whenOpen) { return m_popups->Show("TestTrouble", nullptr, whenOpen, "test"); }

    void Close() {
        m_flow->ClosePopup();
        Settle();
    }

    const std::shared_ptr<VOSK::Online::IErrorPopups> m_popups = VOSK::Online::MakeFlowErrorPopups();
};

TEST_F(ErrorPopups, OneAskedForDuringATransitionOpensAfterItAndTakesInput) {
    Start();
    // This scope lives to the end of the test, so input is off before the popup opens. The popup
    // must turn it on while it is up, and closing must bring the disabled state back.
    const EnableInputScope waitingForTheServer(false, "test");
    m_flow->Trigger("TestGarden");
    ASSERT_TRUE(m_flow->IsTransitioning());
    const Task<> shown = Show(WhenOpen::ShareIt);
    ASSERT_TRUE(RunUntil([&] { return m_flow->GetTopmostPopupName() == "TestTrouble"; }));
    Settle();
    EXPECT_TRUE(EnableInputScope::EvaluateCurrentInputState());
    EXPECT_FALSE(shown.IsComplete());

    Close();
    EXPECT_TRUE(shown.IsComplete());
    EXPECT_FALSE(EnableInputScope::EvaluateCurrentInputState());
}

TEST_F(ErrorPopups, RequestsThatFailTogetherShareOneOrTakeTurns) {
    // The first is asked for before there is any screen to show it on.
    const Task<> first = Show(WhenOpen::ShareIt);
    Start();
    const Task<> sharing = Show(WhenOpen::ShareIt);
    // This request neither joins the popup that the two ShareIt requests wait for nor stacks one
    // on top: the stack holds 1, and the first Close leaves this task pending.
    const Task<> queueing = Show(WhenOpen::TakeNextTurn);
    Settle();
    EXPECT_EQ(m_flow->PopupStack().size(), 1u);

    Close();
    EXPECT_TRUE(first.IsComplete() && sharing.IsComplete());
    EXPECT_FALSE(queueing.IsComplete());
    Settle();
    Close();
    EXPECT_TRUE(queueing.IsComplete());
}

}  // namespace
