/*
 * Tests how the flow of screens and popups governs input, the back key and the 3D scene behind.
 * The fixture gives each view a small scene with just the components and settings it needs, and
 * starts on Plain. Tests then fire triggers, let the flow settle and ask which view is current or
 * what is visible. Input blocking is one count shared by all scopes, animation states and
 * operations, so whatever a test blocks it must also release.
 */
#include <gmock/gmock.h>

#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/helpers/AnimatorBridges.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/input/InputManager.h"
#include "game/app/loading/LoadingSpinnerPopup.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/rewards/UpsellQueueManager.h"
#include "game/sanctuary/RenderTextureScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "game/tutorial/NUFManager.h"
#include "support/Fingers.h"
#include "support/FlowTest.h"
#include "support/GraphicsTest.h"

namespace {

/// A 3D scene that is nothing but red.
class RedNursery : public Nursery3DScreen {
    void OnCreate() override {
        // Takes the nursery's place in the game context, which is how views that ask for a live
        // scene find it. The base's set-up is not called, so there is only a camera with a red
        // background.
        GameContext::Instance()->Nursery3D = this;
        m_camera = Object().AddComponent<Camera>();
        m_camera->SetBackground({1, 0, 0, 1});
    }
};

// Each trigger has the name of the view it opens. A view with nothing after its colon uses the
// scene of its own name; the loading screen and the options popup name theirs, Cover and Prompt.
constexpr std::string_view Definitions = R"(
loadingScreen: {scene: Cover}
screens: {Plain: , Live: , Still: , Flat: }
popups: {Note: , Small: , Frozen: , Full: , Crossed: , DynamicOptionsPopup: {scene: Prompt}}
triggers: {Plain: Plain, Live: Live, Still: Still, Flat: Flat, Note: Note, Small: Small, Frozen: Frozen, Full: Full,
           Crossed: Crossed, DynamicOptionsPopup: DynamicOptionsPopup}
)";

class Views : public FlowTest {
protected:
    Views() {
        for (const auto name : {"Cover", "Plain"}) AddScene(name, "components: [UIScreen]");
        for (const auto name : {"Note", "Prompt"}) AddScene(name, "components: [UIPopup]");
        AddScene("Live", "components: [VOSKUIScreen: {nursery3DActive: true}]");
        AddScene("Still", "components: [VOSKUIScreen: {nursery3DActive: true, useStillImageOf3DIfPossible: true}]");
        AddScene("Flat", "components: [VOSKUIScreen]");
        AddScene("Small", "components: [VOSKUIPopup]");
        AddScene("Frozen", "components: [VOSKUIPopup: {useStillImageOf3DIfPossible: true}]");
        AddScene("Full", "components: [VOSKUIPopup: {isFullScreen: true, override3DEnvironment: true}]");
        // Shut starts inactive, so a popup that switched on all its buttons when it came back to
        // the top would be caught.
        AddScene("Crossed",
                 "components: [VOSKUIPopup]\nchildren: [{name: SafeArea, children: [{name: Window, children: "
                 "[{name: Close}, {name: Shut, active: false}]}]}]");
        Build("components: [EventSystem, InputManager: {eventSystem: .}]");
        StartFlow<VoskFlowManager>(Definitions, "Plain");
    }

    /// One that is there to be asked, and never comes to life.
    template <class T>
    Handle<T> Dormant() {
        // The parent is inactive as well, so the object stays inactive in the hierarchy even if
        // something switches it on.
        const auto object = SceneObject::Create("Dormant", Build("active: false"));
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    // Returns the view on top after the key has been read and any change has finished. The same
    // name as before means that the key did nothing.
    std::string PressBack() {
        Fingers::Key("Escape");
        RunFrames();
        Settle();
        return m_flow->CurrentViewName();
    }

    static bool InputIsOn() { return InputManager::Instance()->InputEnabled(); }
};

TEST_F(Views, AnEnablingScopeBeatsAnyNumberOfBlockingOnes) {
    // Held in optionals so that each scope can be ended at a chosen moment with reset(), in any
    // order.
    std::optional<EnableInputScope> first(std::in_place, false, "first"), second(std::in_place, false, "second");
    EXPECT_FALSE(InputIsOn());
    {
        const EnableInputScope retry(true, "retry");
        EXPECT_TRUE(InputIsOn());
    }
    first.reset();
    EXPECT_FALSE(InputIsOn());

    // The flush clears the count while the second scope still lives. When that scope ends it must
    // not count down again, or the total would fall below zero.
    EnableInputScope::FlushInputState();
    second.reset();
    EXPECT_TRUE(InputIsOn());
    EXPECT_EQ(EnableInputScope::DisableInputCount(), 0);
}

TEST_F(Views, TheSpinnerComesOnlyWhenAnOperationTakesHalfASecond) {
    Scenes::Load("LoadingSpinnerPopup");
    // One time on each side of half a second. Input is off during both operations, but only the
    // longer one may bring up the spinner.
    for (const double seconds : {0.4, 0.6}) {
        const auto operation = AsyncOperation<>::Create();
        CoroutineManager::Instance()->RunBlockingOperation(operation);
        RunSeconds(seconds);
        EXPECT_FALSE(InputIsOn());
        EXPECT_EQ(LoadingSpinnerPopup::Instance()->Enabled(), seconds > 0.5);

        operation->Complete();
        RunSeconds(1);
        EXPECT_TRUE(InputIsOn());
        EXPECT_FALSE(LoadingSpinnerPopup::Instance()->Enabled());
    }
}

TEST_F(Views, AnAnimationStateBlocksInputOnceHoweverOftenItIsEntered) {
    const auto animator = Build("components: [Animator]")->GetComponent<Animator>();
    AnimDisableInputBehaviour state;
    state.OnStateEnter(*animator);
    // The second entry is logged and not counted, so the single exit below is enough to free input
    // again.
    state.OnStateEnter(*animator);
    EXPECT_EQ(Logged("Attempting to disable input but already disabled"), 1);
    EXPECT_EQ(EnableInputScope::DisableInputCount(), 1);
    EXPECT_FALSE(InputIsOn());

    state.OnStateExit(*animator);
    EXPECT_TRUE(InputIsOn());
    state.OnStateExit(*animator);
    EXPECT_EQ(Logged("Attempting to enable input but was not previously disabled"), 1);
    EXPECT_EQ(EnableInputScope::DisableInputCount(), 0);
}

TEST_F(Views, TheBackKeyWaitsForInputAndOnlyOffersToQuitDuringTheTutorial) {
    Fire("Note");
    EXPECT_EQ(PressBack(), "Note") << "there is no HUD yet";
    GameContext::Instance()->Frame = Dormant<FrameScreen>();
    {
        const EnableInputScope block(false, "busy");
        EXPECT_EQ(PressBack(), "Note");
    }

    NUFManager::SetIsTutorialRunning(true);
    {
        // A room change holds input off under its loading screen until its own popup is on top again.
        const EnableInputScope block(false, "busy");
        EXPECT_EQ(PressBack(), "Note") << "a quit prompt there could not be answered";
    }
    // During the tutorial the key opens the prompt over Note instead of closing Note, and the next
    // press closes only the prompt.
    EXPECT_EQ(PressBack(), "DynamicOptionsPopup");
    EXPECT_EQ(PressBack(), "Note");
    NUFManager::SetIsTutorialRunning(false);
    EXPECT_EQ(PressBack(), "Plain");
}

TEST_F(Views, ATriggerCanBeReplacedOnceOrQueuedBehindAView) {
    const auto flow = VoskFlowManager::Instance();
    flow->AddTriggerOverride("Flat", "Note");
    // The second override is refused, so Flat still opens Note and not Small.
    flow->AddTriggerOverride("Flat", "Small");
    EXPECT_EQ(Logged("an override already exists"), 1);
    // Firing Flat uses up the override and shows Note. Closing Note then runs the queued Flat,
    // which is no longer replaced and opens its own screen.
    flow->QueueTriggerAfterView("Flat", nullptr, "Note");

    EXPECT_EQ(Fire("Flat"), "Note");
    EXPECT_TRUE(VoskFlowManager::ViewQueued() && !UpsellQueueManager::CanTriggerUpsell());
    flow->ClosePopup();
    Settle();
    EXPECT_EQ(flow->CurrentViewName(), "Flat");
    EXPECT_TRUE(!VoskFlowManager::ViewQueued() && UpsellQueueManager::CanTriggerUpsell());
}

TEST_F(Views, AScreenLeavesAfterTheHudsOutroAndTheNextIsDeafDuringItsIntro) {
    const auto frame = GameContext::Instance()->Frame = Dormant<FrameScreen>();
    NUFManager::SetIsTutorialRunning(true);
    NUFManager::SetAllowFrameUpdates(false);
    Fire("Flat");
    EXPECT_FALSE(frame->CurrentFrameState()) << "the tutorial has the HUD";

    // The outro flag holds the old screen, so Flat is still current after a second. Once it is
    // cleared Live arrives, and input stays off until the view hears that its intro has finished.
    frame->SetOutroAnimPlaying(true);
    frame->SetIntroAnimPlaying(true);
    m_flow->Trigger("Live");
    RunSeconds(1);
    EXPECT_EQ(m_flow->CurrentViewName(), "Flat");

    frame->SetOutroAnimPlaying(false);
    Settle();
    EXPECT_EQ(m_flow->CurrentViewName(), "Live");
    EXPECT_FALSE(InputIsOn());
    m_flow->CurrentView().As<AGameView>()->OnIntroAnimFinished();
    RunFrames();
    EXPECT_TRUE(InputIsOn());
}

TEST_F(Views, TheSceneBehindIsLiveStillOrOffAsTheViewOnTopAsks) {
    const Window window({.size = {64, 64}, .offscreen = true});
    GameContext::Instance()->Sanctuary3DScreen = Dormant<Sanctuary3DScreen>();
    GameContext::Instance()->RoomManager = Dormant<RoomManager>();
    const auto nursery = Build("name: Nursery")->AddComponent<RedNursery>();
    const auto still = Build("components: [Canvas, RawImage, RenderTextureScreen: {canvas: ., rawImage: .}]");
    // Names what is on behind the view. Both at once would give livestill, which matches none of
    // the expected values, so an overlap fails too.
    const auto behind = [&] {
        return std::string(nursery->Object().IsActiveSelf() ? "live" : "") +
               (still->Peek<Canvas>()->IsEnabled() ? "still" : "");
    };
    const auto close = [&] {
        m_flow->ClosePopup();
        Settle();
        return behind();
    };

    // The order matters, because each view is opened from the state the last one left. Small asks
    // for nothing and keeps the live scene. At the end Small and Frozen are both open over Live.
    for (const auto& [view, expected] : {std::pair{"Flat", ""},
                                         {"Live", "live"},
                                         {"Still", "still"},
                                         {"Live", "live"},
                                         {"Small", "live"},
                                         {"Frozen", "still"}}) {
        Fire(view);
        EXPECT_EQ(behind(), expected) << view;
    }
    // The still must be a real picture of the scene, so its pixel has to show the nursery's red.
    EXPECT_TRUE(LooksLike(still->Peek<RawImage>()->GetTexture()->ReadPixels().Pixel(32, 32), {255, 0, 0}));
    // Closes Frozen, which leaves Small on top; that is the popup that Full then has to hide and
    // bring back.
    EXPECT_EQ(close(), "live");

    const auto below = m_flow->GetTopMostPopup();
    Fire("Full");
    EXPECT_EQ(behind(), "");
    EXPECT_FALSE(below->Object().IsActiveSelf());
    EXPECT_EQ(close(), "live");
    EXPECT_TRUE(below->Object().IsActiveSelf());
}

TEST_F(Views, OnlyThePopupOnTopOffersItsCross) {
    Fire("Crossed");
    const auto crossed = m_flow->GetTopMostPopup();
    // Looked up once, while Crossed is on top, and kept, so the same object is checked when
    // covered and when uncovered.
    const auto cross = crossed->Object().Find("SafeArea/Window/Close");
    Fire("Small");
    EXPECT_FALSE(cross->IsActiveSelf());
    m_flow->ClosePopup();
    Settle();
    EXPECT_TRUE(cross->IsActiveSelf());
    EXPECT_FALSE(crossed->Object().Find("SafeArea/Window/Shut")->IsActiveSelf());
}

}  // namespace
