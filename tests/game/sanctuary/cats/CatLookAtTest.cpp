/*
 * Checks how a cat's eyes and head follow a toy, stop at their limits and return when tracking
 * ends. The fixture builds a bare skeleton and feeds the toy to CatLookAt through a delegate.
 * PutToy sets the direction, Animate runs frames, and OffToy and Turned measure the remaining and
 * the achieved angle. The tests repeat with the cat facing three ways, so limits must hold
 * relative to its body and not to the world.
 */
#include "game/sanctuary/cats/agents/CatLookAt.h"

#include "support/EngineTest.h"

namespace {

class LookingCat : public EngineTest, public testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        m_cat = Build(R"(
            name: Cat
            components: [CatLookAt: {headJoint: Head, neckJoint: Neck, eyeLeft: Left, eyeRight: Right}]
            children:
              - {name: Neck, rotation: [90, 0, 0]}
              - {name: Head, children: [{name: Left}, {name: Right}]}
              - {name: Toy})");
        m_cat->SetEulerAngles({0, GetParam(), 0});
        m_lookAt = m_cat->GetComponent<CatLookAt>();
        // The delegate reads m_toy whenever it is called, so assigning null later takes the target
        // away.
        m_lookAt->SetLookAtTargDelegate([this] { return m_toy; });
    }

    void PutToy(float right, float up) {
        m_toy = m_cat->Find("Toy");
        // Pitch is negated because a positive one looks down. PutToy(20, 0) puts the toy 5 units
        // away, 20 degrees to the cat's right.
        m_toy->SetLocalPosition(Maths::FromEuler({-up, right, 0}) * Maths::Forward * 5.0f);
    }

    /// Runs frames, putting the bones back before each as an animation would.
    void Animate(float seconds) {
        for (float time = 0; time < seconds; time += FrameSeconds) {
            for (const char* bone : {"Head", "Head/Left", "Head/Right"}) m_cat->Find(bone)->SetLocalEulerAngles({});
            RunFrames();
        }
    }

    // The toy's position doubles as a direction, which works because the cat and its bones sit at
    // the origin. PutToy must have run first.
    float OffToy(const char* bone) const { return Maths::Angle(m_cat->Find(bone)->Forward(), m_toy->Position()); }
    float Turned(const char* bone) const { return Maths::Angle(m_cat->Find(bone)->Forward(), m_cat->Forward()); }

    Handle<SceneObject> m_cat, m_toy;
    Handle<CatLookAt> m_lookAt;
};
INSTANTIATE_TEST_SUITE_P(Facing, LookingCat, testing::Values(0.0f, 90.0f, 180.0f));

TEST_P(LookingCat, TheEyesReachTheTargetBeforeTheHead) {
    PutToy(-20, 15);
    Animate(0.18f);
    EXPECT_LT(OffToy("Head/Left"), 0.5f);
    EXPECT_GT(OffToy("Head"), 5);
    Animate(0.2f);
    EXPECT_LT(OffToy("Head"), 0.5f);
    EXPECT_EQ(m_lookAt->CurrentTrackState(), CatLookAt::TrackState::TRACKING);
}

TEST_P(LookingCat, TurnsNoFurtherThanItsLimits) {
    PutToy(80, 0);
    Animate(0.5f);
    // The toy is 80 degrees off, out of reach for both. The eye's 45 is measured from the body, so
    // it includes the turn of the head that carries it.
    EXPECT_NEAR(Turned("Head"), 30, 0.5f);
    EXPECT_NEAR(Turned("Head/Right"), 45, 0.5f);

    // Each side has a limit of its own: left, right, down and up.
    m_lookAt->SetHeadRotConstraints({-10, 20, -5, 15});
    for (const auto& [toy, turn] : {std::pair{Vec2(25, 0), Vec2(20, 0)},
                                    {Vec2(-25, 0), Vec2(-10, 0)},
                                    {Vec2(0, 25), Vec2(0, 15)},
                                    {Vec2(0, -25), Vec2(0, -5)}}) {
        PutToy(toy.x, toy.y);
        Animate(0.5f);
        const Vec3 facing = m_cat->Find("Head")->Forward();
        // The arcsine of the dot product with an axis gives a signed angle, so a turn to the wrong
        // side fails too, which the unsigned Turned would miss.
        const Vec2 turned =
            glm::degrees(Vec2(std::asin(glm::dot(facing, m_cat->Right())), std::asin(glm::dot(facing, m_cat->Up()))));
        EXPECT_NEAR(turned.x, turn.x, 0.5f) << toy.x << ", " << toy.y;
        EXPECT_NEAR(turned.y, turn.y, 0.5f) << toy.x << ", " << toy.y;
    }
}

TEST_P(LookingCat, FadesBackWhenDisabledOrWhenTheTargetGoes) {
    PutToy(25, 0);
    Animate(0.5f);
    m_lookAt->Disable();
    Animate(0.15f);
    // The head had reached the toy at 25 degrees; after 0.15 seconds about half of that turn is
    // left.
    EXPECT_NEAR(Turned("Head"), 12, 3);
    Animate(0.25f);

    m_lookAt->Enable(0);
    Animate(0.2f);
    m_toy = nullptr;
    Animate(0.05f);
    // Still turned shortly after the target is gone, so the head eases back and does not snap.
    EXPECT_GT(Turned("Head"), 5);
    Animate(0.3f);
    EXPECT_EQ(m_lookAt->CurrentTrackState(), CatLookAt::TrackState::AWAITING_TRACKING);
}

}  // namespace
