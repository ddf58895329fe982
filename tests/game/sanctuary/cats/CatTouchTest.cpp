/*
 * Feeds finger events to an offscreen window and checks how a cat, and a clickable object beside
 * it, respond. The fixture starts a flow on Profile and joins the cat to its own camera and tap
 * effect. Touch aims at the cat's head, or at an offset from it, and runs two frames; Plays and
 * EyesClosed then read the particle systems and the eye layer's weight.
 */
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/scene/Camera.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/touch/CatTapVFX.h"
#include "game/sanctuary/cats/touch/PetOnClick.h"
#include "support/FlowTest.h"

namespace {

class Petting : public FlowTest {
protected:
    void SetUp() override {
        for (const char* name : {"Loading", "Profile", "Shop"}) AddScene(name, "{name: View, components: [UIScreen]}");
        StartFlow<FlowManager>(
            "{loadingScreen: {scene: Loading}, screens: {Profile: {loadOnPhaseChange: true, triggers: {GoToShop: "
            "Shop}}, Shop: "
            "}}",
            "Profile");
        m_cat->GetVFXOnClick()->SetCamera(m_camera);
        // The cat plays the fixture's own effect, so Plays looks at the same particle systems that
        // a stroke starts.
        m_cat->GetVFXOnClick()->SetCatTapVFX(m_effect->GetComponent<CatTapVFX>());
        RunFrames(2);
    }

    void Touch(WindowEvent::Kind kind, Vec3 offsetFromHead = Vec3(0)) {
        Input::Feed(
            {.kind = kind, .position = m_camera->WorldToScreenPoint(m_cat->Head()->Position() + offsetFromHead)});
        RunFrames(2);
    }

    float EyesClosed() const { return m_cat->GetAnimator()->LayerWeight(PetOnClick::EYE_CLOSE_ANIMATION_LAYER_INDEX); }
    bool Plays(const char* name) const { return m_effect->Find(name)->GetComponent<ParticleSystem>()->IsPlaying(); }

    // Declared before the camera so that the window exists when the camera is built.
    Window m_window{{.size = {128, 128}, .offscreen = true}};
    Handle<Camera> m_camera =
        Build("{name: Camera, tag: MainCamera, position: [0, 2, -12], components: [Camera]}")->GetComponent<Camera>();
    Handle<SceneObject> m_effect = Build("{prefab: cats/TapEffect}");
    Handle<CatAgent> m_cat = Build("{prefab: cats/CatAgent, screens: [Profile]}")->GetComponent<CatAgent>();
};

using enum WindowEvent::Kind;

TEST_F(Petting, ACatClosesItsEyesWhileHeldAndOnlyALongPressEndsInMoreHearts) {
    Touch(FingerDown);
    EXPECT_TRUE(VFXOnClick::IsAnyCatHeld()) << "the room does not pan under a finger on a cat";
    // Released after two frames, which counts as a tap: the first effect plays without the second.
    Touch(FingerUp);
    EXPECT_FALSE(VFXOnClick::IsAnyCatHeld());
    EXPECT_TRUE(Plays("First"));
    EXPECT_FALSE(Plays("Second"));

    Touch(FingerDown);
    // Half a second is long enough both to close the eyes fully and to make this a long press.
    RunSeconds(0.5);
    EXPECT_EQ(EyesClosed(), 1);
    Touch(FingerUp);
    EXPECT_TRUE(Plays("Third"));
    RunSeconds(0.5);
    EXPECT_EQ(EyesClosed(), 0);
}

TEST_F(Petting, NothingHappensBesideTheCatOrWhileItMayNotBePetted) {
    Touch(FingerDown, {4, 0, 0});
    Touch(FingerUp, {4, 0, 0});
    // The finger now lands on the head itself, so only the ban on petting can keep the effect from
    // playing.
    m_cat->SetCanPet(false);
    Touch(FingerDown);
    EXPECT_FALSE(Plays("First"));
    EXPECT_EQ(EyesClosed(), 0);
}

TEST_F(Petting, AClickableObjectAnswersOnlyAFingerThatLandsOnIt) {
    // The particle system does not start by itself, so if it plays, the click event has started
    // it.
    const auto bell =
        Build(R"({components: [BoxCollider, Clickable3DObject: {collider: ., onClickEvent: "Ring:VFXPlayer.Play"}],
        children: [{name: Ring, components: [ParticleSystem: {playAutomatically: false}, VFXPlayer: {particleSystems: [.]}]}]})");
    const auto ring = bell->GetComponentInChildren<ParticleSystem>();
    bell->SetPosition(m_cat->Head()->Position() + Vec3(4, 0, 0));

    // Pressed on the cat and released over the bell: where the finger lifts must not count.
    Touch(FingerDown);
    Touch(FingerUp, {4, 0, 0});
    EXPECT_FALSE(ring->IsPlaying());
    // The bell rings on the press, with no release needed.
    Touch(FingerDown, {4, 0, 0});
    EXPECT_TRUE(ring->IsPlaying());
}

TEST_F(Petting, LeavingTheViewInMidStrokeEndsThePettingAndItsTrail) {
    Touch(FingerDown);
    RunSeconds(0.5);
    ASSERT_TRUE(Plays("Trail"));
    // The finger is never lifted in this test, so the change of view alone has to end the stroke.
    ASSERT_EQ(Fire("GoToShop"), "Shop");
    RunSeconds(1.5);
    EXPECT_EQ(EyesClosed(), 0);
    EXPECT_FALSE(Plays("Trail"));
}

}  // namespace
