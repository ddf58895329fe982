#include "engine/assets/Assets.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Scenes.h"
#include "game/app/input/InputManager.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"
#include "game/tutorial/steps/GameSteps.h"
#include "lib/ui/flow/FlowManager.h"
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

TEST_F(Focus, ATouchOutsideReachesNothingAndDarkensAndShakesTheTargetAtMostOnceInThreeAndAHalfSeconds) {
    Play("wait-view SanctuaryScreen\nwait 1");
    FirstFocus()->Perform();
    Play("wait 0.5");
    const auto target = TutorialTarget::GetTarget("HUD.PhotoButton", -1, false);
    ASSERT_TRUE(target);
    const Vec3 rest = target->Object().LocalPosition();
    const auto darkness = [] {
        float most = 0;
        for (const auto& layer : Scenes::FindComponents<TutorialDarkenator>()) most = std::max(most, layer->Alpha());
        return most;
    };

    Play("tap 640,360\nwait 0.6");
    EXPECT_GT(darkness(), 0.5f);
    EXPECT_NE(target->Object().LocalPosition(), rest) << "it shakes";
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "SanctuaryScreen");
    EXPECT_TRUE(FlowManager::Instance()->PopupStack().empty()) << "the touch reached nothing beneath";
    Play("wait 1.2");
    EXPECT_LT(darkness(), 0.01f) << "a pulse lasts 1.5 seconds";
    EXPECT_EQ(target->Object().LocalPosition(), rest);

    Play("tap 640,360\nwait 0.6");
    EXPECT_LT(darkness(), 0.01f) << "too soon after the last";
    Play("wait 1.5\ntap 640,360\nwait 0.6");
    EXPECT_GT(darkness(), 0.5f) << "3.5 seconds after the last";
    HideFocus();
}

TEST_F(Focus, TheOpeningFollowsATargetThatMoves) {
    Play("wait-view SanctuaryScreen\nwait 1");
    FirstFocus()->Perform();
    Play("wait 0.5");
    const auto target = TutorialTarget::GetTarget("HUD.PhotoButton", -1, false);
    ASSERT_TRUE(target);
    const auto opening = VOSKTutorialViewController::Get()->NUFHitArea()->Opening();
    const auto screenRect = [](SceneObject& object) { return RectTransform::Of(object).ScreenRect(); };
    const Rect before = screenRect(*opening);
    EXPECT_NEAR(before.x, screenRect(target->Object()).x, 1.0f);

    RectTransform& moving = RectTransform::Of(target->Object());
    moving.SetAnchoredPosition(moving.AnchoredPosition() + Vec2(-200, 120));
    Play("wait 0.1");
    const Rect after = screenRect(*opening);
    EXPECT_GT(std::abs(after.x - before.x), 100.0f) << "the opening moved with it";
    EXPECT_NEAR(after.x, screenRect(target->Object()).x, 1.0f);
    EXPECT_NEAR(after.y, screenRect(target->Object()).y, 1.0f);
    HideFocus();
}

}  // namespace
