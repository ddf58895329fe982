/*
 * Checks how CameraBrain moves the real camera between virtual ones: cutting to the first,
 * blending to one of higher priority, and holding still behind certain covers. Scenes are built
 * from text and stepped by frames, and the camera's place is compared after each stretch. Blends
 * here are linear and last 60 frames, so 30 frames make half of one; the tests run 31 or 61 where
 * a blend has to be over. The last two tests check where orbits, offsets and dollies put a shot.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraParts.h"
#include "engine/render/effects/PostProcessLayer.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Roster.h"
#include "support/EngineTest.h"

namespace {

/// A cover over part of the window, which may keep the world behind it as a still.
class Cover : public IScreenCover {
public:
    // The roster keeps a pointer to this object, so the destructor must leave it again and copying
    // is ruled out.
    Cover(bool holdsStill, Rect pixels) : m_holdsStill(holdsStill), m_pixels(pixels) {
        Roster<IScreenCover>::Join(this);
    }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;
    ~Cover() override { Roster<IScreenCover>::Leave(this); }
    std::optional<Rect> CoveredPixels(PixelSize) const override { return m_pixels; }
    bool HoldsTheWorldStill() const override { return m_holdsStill; }

private:
    bool m_holdsStill;
    Rect m_pixels;
};

class VirtualCameras : public EngineTest {
protected:
    // Returns a result instead of asserting, so that a failure is reported at the caller's line
    // together with the actual place.
    testing::AssertionResult IsAt(Vec3 place) const {
        const Vec3 actual = m_camera->Position();
        if (glm::distance(actual, place) < 0.01f) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "at " << actual.x << ", " << actual.y << ", " << actual.z;
    }

    Handle<SceneObject> m_camera = Build("components: [Camera, PostProcessLayer, CameraBrain: {ease: Linear}]");
    Handle<CameraBrain> m_brain = m_camera->GetComponent<CameraBrain>();
};

TEST_F(VirtualCameras, TheFirstIsACutAndAHigherPriorityABlendThatCanTurnBack) {
    Build("{position: [10, 0, 0], components: [VirtualCamera: {fieldOfView: 40}]}");
    RunFrames();
    EXPECT_TRUE(IsAt({10, 0, 0}));
    Build("{position: [99, 0, 0], components: [VirtualCamera: {priority: 1}]}");
    // The default priority ranks above 1, so the new shot changes nothing.
    EXPECT_FALSE(m_brain->IsBlending());

    const auto close = Build(R"(
        position: [20, 0, 0]
        components: [VirtualCamera: {priority: 20, fieldOfView: 20, profile: {depthOfField: {focalLength: 80}}}])");
    // The blend starts as soon as the shot is built, before a frame has run.
    EXPECT_TRUE(m_brain->IsBlending());
    RunFrames(30);
    EXPECT_TRUE(IsAt({15, 0, 0}));
    EXPECT_NEAR(m_camera->GetComponent<Camera>()->FieldOfView(), 30, 0.01f);
    // The first shot has no depth of field, so the effect fades in: half of 80 is 40.
    EXPECT_NEAR(m_camera->GetComponent<PostProcessLayer>()->CurrentDepthOfField().value().focalLength, 40, 0.1f);

    // Turning back starts from where the camera is, not from the lost shot's place: from 15
    // towards 10, half the way is 12.5.
    close->DestroyImmediate();
    RunFrames(30);
    EXPECT_TRUE(IsAt({12.5f, 0, 0}));
    RunFrames(31);
    EXPECT_FALSE(m_brain->IsBlending());
    EXPECT_TRUE(IsAt({10, 0, 0}));
    EXPECT_FALSE(m_camera->GetComponent<PostProcessLayer>()->CurrentDepthOfField());
}

TEST_F(VirtualCameras, BehindACoverThatHoldsTheWorldStillASettledShotHoldsAndANewOneBlendsInFirst) {
    const auto cat = Build("position: [0, 0, 0]");
    // Builds a shot that stays 5 behind the cat. The braces are doubled because the text passes
    // through fmt.
    const auto follows = [&](int priority) {
        const auto shot = Build(fmt::format(
            "components: [VirtualCamera: {{priority: {}}}, CameraOrbit: {{followOffset: [0, 0, -5]}}]", priority));
        shot->GetComponent<VirtualCamera>()->SetFollow(cat);
    };
    follows(1);
    RunFrames();
    EXPECT_TRUE(IsAt({0, 0, -5}));

    // Neither a cover that lets the world move behind it, nor one that covers nothing, holds the shot.
    for (const auto& [holdsStill, pixels] : {std::pair(false, Rect(0, 0, 100, 100)), std::pair(true, Rect())}) {
        const Cover cover(holdsStill, pixels);
        cat->SetPosition({1, 0, 0});
        RunFrames();
        EXPECT_TRUE(IsAt({1, 0, -5}));
    }
    {
        const Cover window(true, {0, 0, 100, 100});
        cat->SetPosition({2, 0, 0});
        RunFrames(5);
        // The cat has moved on to 2, but the settled shot keeps the place it had before the window
        // opened.
        EXPECT_TRUE(IsAt({1, 0, -5}));

        Build("{position: [11, 0, -5], components: [VirtualCamera: {priority: 20}]}");
        RunFrames(30);
        // A new shot still blends in behind the window: half way from 1 to 11 is 6.
        EXPECT_TRUE(IsAt({6, 0, -5}));
        RunFrames(31);
        EXPECT_TRUE(IsAt({11, 0, -5}));

        // Once that shot has settled, a closer one that follows the cat blends in too, and then holds.
        follows(30);
        RunFrames(61);
        EXPECT_TRUE(IsAt({2, 0, -5}));
        cat->SetPosition({3, 0, 0});
        RunFrames(5);
        EXPECT_TRUE(IsAt({2, 0, -5}));
    }
    // The window has left the roster at the end of its scope, and one frame is enough to catch up
    // with the cat.
    RunFrames();
    EXPECT_TRUE(IsAt({3, 0, -5}));
}

TEST_F(VirtualCameras, AnOrbitCirclesAGroupAndTheOffsetComesAfterTheAim) {
    // The weights 1 and 3 put the group at x = 3. An angle of 90 turns the offset of 5 behind into
    // 5 to the left, so the shot stands at x = -2 and looks along +x. CameraOffset then adds 1 up
    // and 2 forward in the camera's own directions, which gives (0, 1, 0).
    const auto rig = Build(R"(
        children:
          - {name: Left, position: [0, 0, 0]}
          - {name: Right, position: [4, 0, 0]}
          - {name: Group, components: [TargetGroup: {members: [{target: Left}, {target: Right, weight: 3}]}]}
          - name: Shot
            components:
              - VirtualCamera: {follow: Group, lookAt: Group}
              - CameraOrbit: {followOffset: [0, 0, -5], angle: 90}
              - CameraOffset: {offset: [0, 1, 2]})");
    RunFrames();
    EXPECT_TRUE(IsAt({0, 1, 0}));
    EXPECT_NEAR(m_camera->EulerAngles().y, 90, 0.01f);
    // The offset shows in the real camera alone; the shot's own object stays at -2.
    EXPECT_NEAR(rig->Find("Shot")->Position().x, -2, 0.001f);
}

TEST_F(VirtualCameras, ADollyPassesThroughItsTracksPointsAndStopsAtTheEnds) {
    const auto dolly = Build(R"(
        children:
          - {name: Track, position: [0, 2, 0], components: [DollyTrack: {points: [[0, 0, 0], [5, 0, 3], [10, 0, 0]]}]}
          - {components: [VirtualCamera, CameraDolly: {track: Track, trackPosition: 0.5}]})")
                           ->GetComponentInChildren<CameraDolly>();
    RunFrames();
    // Half of the track is its middle point, raised by the track's own height of 2.
    EXPECT_TRUE(IsAt({5, 2, 3}));
    // A position past the end stops at the last point.
    dolly->SetTrackPosition(7);
    RunFrames();
    EXPECT_TRUE(IsAt({10, 2, 0}));
}

}  // namespace
