#include "engine/assets/Assets.h"
#include "game/app/input/InputManager.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "game/tutorial/steps/GameSteps.h"
#include "support/PlayTest.h"

namespace {

using namespace Ombrel::Tutorial;

using Focus = PlayTest;

/// The guide's first pointer, at the HUD's photo button, as the flow's data has it.
std::shared_ptr<FocusAction> FirstFocus() {
    for (const auto& action : Assets::Load<TutorialData>("Step01_Home")->Actions()) {
        if (auto focus = std::dynamic_pointer_cast<FocusAction>(action)) return focus;
    }
    return nullptr;
}

TEST_F(Focus, InputIsOffWhileThePointerWaitsAndComesBackWhenTheRoutinesAreStoppedMeanwhile) {
    Play("wait-view SanctuaryScreen\nwait 1");
    const auto focus = FirstFocus();
    ASSERT_TRUE(focus);
    const auto input = [] { return InputManager::Instance()->InputEnabled(); };

    focus->Perform();
    Play("wait 0.1");
    EXPECT_FALSE(input()) << "the pointer's delay holds input";
    Play("wait 0.3");
    EXPECT_TRUE(input()) << "and gives it back once the pointer shows";
    HideFocus();

    // A soft reboot stops every routine of the tutorial manager, here in the middle of the delay.
    focus->Perform();
    Play("wait 0.1");
    ASSERT_FALSE(input());
    NUFManager::Get()->StopAllRoutines();
    EXPECT_TRUE(input());
    HideFocus();
}

}  // namespace
