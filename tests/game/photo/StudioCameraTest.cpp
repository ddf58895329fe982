// A photo spot's camera set-up, and the gestures that move the capture camera within the spot's limits.

#include <stdexcept>

#include "engine/camera/CameraParts.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/scene/Camera.h"
#include "game/photo/studio/PhotoCustomiseTakePhotoHandler.h"
#include "game/photo/studio/camera/NodeCamera.h"
#include "game/photo/studio/camera/PhotoCaptureCameraController.h"
#include "support/EngineTest.h"

namespace {

// Checks how a photo spot's limits bound the capture camera, from finger touches to the resulting
// view. The fixture builds a NodeCamera and a PhotoCaptureCameraController from YAML and joins
// them with InitStoryPhoto before any gesture is made. The tests then send touches through
// HandleTouches, or call the zoom, pan and framing methods directly, and read the outcome back as
// field of view, offset and tracked angles. The zoomed, panned and rotated flags are read through
// static calls, so they belong to no single controller. The mask test at the end uses no fixture
// and checks plain arithmetic.
constexpr std::string_view SpotYaml = R"(
name: Spot
components:
  - NodeCamera: {fixedCameraData: config/photo/LivingSofa, playerInputSettings: .}
  - CatPhotoCamPlayerInputSettings: {camera: Reference, minPanningX: -4, maxPanningX: 4, minPanningY: -2, maxPanningY: 2}
children:
  - {name: Reference, components: [VirtualCamera: {fieldOfView: 60}, CameraOffset]}
)";

class StudioCamera : public EngineTest {
protected:
    StudioCamera() {
        m_node = Build(SpotYaml)->GetComponent<NodeCamera>();
        m_controller = Build(R"(
name: Capture
components:
  - PhotoCaptureCameraController: {captureCameras: [{mode: Pivot, virtualCamera: Pivot}], controlEnabled: true}
children:
  - {name: Pivot, active: false, components: [VirtualCamera: {priority: 30, fieldOfView: 60}, CameraOffset]}
)")
                           ->GetComponent<PhotoCaptureCameraController>();
        // Gives the controller the spot to work within and puts the view at the spot's start.
        // Tests that loop over cases call it again, so that one case's zoom or turn does not carry
        // into the next.
        m_controller->InitStoryPhoto(m_node, true);
    }

    // The touch ends at position and began at rawPosition: Moved(1, {800, 400}, {-10, 0}) has them
    // at 790 and 800 across.
    static Touch Moved(int finger, Vec2 from, Vec2 delta) {
        return {.fingerId = finger,
                .position = from + delta,
                .delta = delta,
                .rawPosition = from,
                .phase = TouchPhase::Moved};
    }

    /// Two fingers 200 pixels apart, each moving outward by half the change.
    void Pinch(float change) {
        // A change of 20 takes the fingers from 800 and 1000 to 790 and 1010, so the gap grows
        // from 200 to 220 pixels. A negative change closes it.
        const Touch touches[] = {Moved(1, {800, 400}, {-change / 2, 0}), Moved(2, {1000, 400}, {change / 2, 0})};
        m_controller->HandleTouches(touches);
    }

    // One finger turns the camera, whereas the two of Pinch zoom or pan it.
    void Swipe(Vec2 delta) {
        const Touch touch[] = {Moved(0, {900, 500}, delta)};
        m_controller->HandleTouches(touch);
    }

    Handle<NodeCamera> m_node;
    Handle<PhotoCaptureCameraController> m_controller;
};

TEST_F(StudioCamera, ANewRecordHasTheDefaultLimits) {
    // A const object without an initialiser compiles only while the type supplies its own
    // defaults, and nothing is loaded into it here. The turning test below relies on the same
    // pitch and yaw limits.
    const FixedSpotData record;
    EXPECT_EQ(record.PivotRotationMinX, -35);
    EXPECT_EQ(record.PivotRotationMaxX, 20);
    EXPECT_EQ(record.PivotRotationMinY, -90);
    EXPECT_EQ(record.PivotRotationMaxY, 90);
    EXPECT_EQ(record.FOV, 60);
    EXPECT_EQ(record.MIN_FOV, 30);
    EXPECT_EQ(record.MAX_FOV, 90);
    EXPECT_FLOAT_EQ(record.Apature, 0.05f);
    EXPECT_EQ(record.FocalLength, 1);
}

TEST_F(StudioCamera, TheSpotLoadsItsStartViewAndNamesItsObject) {
    // The YAML calls this object Spot; it takes its new name from the camera data that it loads.
    EXPECT_EQ(m_node->Object().Name(), "Node Camera: LivingSofa");
    EXPECT_EQ(m_node->StartPosition(), m_node->FixedCameraData()->MyData.CameraPosition);
    EXPECT_NEAR(glm::distance(m_node->Object().Position(), m_node->StartPosition()), 0, 1e-4f);
    EXPECT_EQ(m_controller->FieldOfView(), m_node->FOV());
    EXPECT_EQ(m_controller->CameraMode(), CameraMode::Pivot);
}

TEST_F(StudioCamera, APinchZoomsOnlyPastTheThreshold) {
    struct Case {
        float change;
        float fieldOfView;
        bool zoomed;
    };
    for (const Case& step :
         {Case{19, 60, false}, Case{-19, 60, false}, Case{20, 59.8f, true}, Case{-20, 60.2f, true}}) {
        // Besides restoring the 60 degrees, a fresh start matters for the flags: the 19 pixel
        // cases leave the panned flag set, and the 20 pixel cases expect to find it clear.
        m_controller->InitStoryPhoto(m_node, true);
        Pinch(step.change);
        EXPECT_NEAR(m_controller->FieldOfView(), step.fieldOfView, 1e-4f) << step.change;
        EXPECT_EQ(PhotoCaptureCameraController::HasCameraZoomed(), step.zoomed) << step.change;
        EXPECT_EQ(PhotoCaptureCameraController::HasCameraPanned(), !step.zoomed) << step.change;
    }
}

TEST_F(StudioCamera, PanningKeepsWithinLimitsThatShrinkAsTheViewZoomsOut) {
    // At zoom percent 0 the view is at its narrowest and the whole pan range of 4 by 2 is open.
    // The range shrinks by the percent: at 0.5 it is 4 x (1 - 0.5) = 2 across and 1 up or down.
    m_controller->ZoomToPercent(0);
    // Far more pixels than the range holds, so the offset ends on the limit. Dragging left moves
    // the camera right, and dragging up moves it down, hence 4 and -2.
    m_controller->Pan({-1000, 1000});
    EXPECT_EQ(m_controller->Offset(), Vec3(4, -2, 0));

    m_controller->ZoomToPercent(0.5f);
    m_controller->Pan({-1000, 1000});
    EXPECT_EQ(m_controller->Offset(), Vec3(2, -1, 0));

    // Fully zoomed out there is no room at all, so the view snaps back to the middle.
    m_controller->ZoomToPercent(1);
    m_controller->Pan({-1000, 1000});
    EXPECT_EQ(m_controller->Offset(), Vec3(0));
}

TEST_F(StudioCamera, ZoomingStaysWithinTheSpotsFieldsOfView) {
    // A percent above 1 is held at 1, the widest view, instead of going past 90 degrees.
    m_controller->ZoomToPercent(1.5f);
    EXPECT_EQ(m_controller->FieldOfView(), 90);
    // The sofa's view narrows to 15 degrees.
    m_controller->ZoomToPercent(0.25f);
    // 15 + 0.25 x (90 - 15) = 33.75. CalculateZoomPercent runs the same sum backwards.
    EXPECT_FLOAT_EQ(m_controller->FieldOfView(), 33.75f);
    EXPECT_FLOAT_EQ(m_controller->CalculateZoomPercent(), 0.25f);

    // A value that no zoom percent can have, so a callback that never ran would show up in the
    // checks.
    float announced = -1;
    m_controller->OnZoomUpdated.Subscribe(nullptr, [&announced](float percent) { announced = percent; });
    // Negative amounts widen the view and positive ones narrow it. The percent announced is the
    // one reached after clamping, 1 or 0, not the one asked for.
    m_controller->Zoom(-100'000);
    EXPECT_EQ(m_controller->FieldOfView(), 90);
    EXPECT_FLOAT_EQ(announced, 1);
    m_controller->Zoom(100'000);
    EXPECT_EQ(m_controller->FieldOfView(), 15);
    EXPECT_FLOAT_EQ(announced, 0);
}

// The limits are offsets from the start view and not absolute angles: 20 above and 35 below the
// starting pitch, 90 to either side of the starting yaw. Dragging up raises the pitch, while
// dragging right lowers the yaw.
TEST_F(StudioCamera, TurningStopsAtThePitchAndYawLimitsAboutTheStartView) {
    const float startPitch = m_node->PivotStartX(), startYaw = m_node->PivotStartY();
    Swipe({0, 100'000});
    EXPECT_FLOAT_EQ(m_controller->PivotTrackedEuler().x, startPitch + 20);
    Swipe({0, -100'000});
    EXPECT_FLOAT_EQ(m_controller->PivotTrackedEuler().x, startPitch - 35);
    Swipe({100'000, 0});
    EXPECT_FLOAT_EQ(m_controller->PivotTrackedEuler().y, startYaw - 90);
    Swipe({-100'000, 0});
    EXPECT_FLOAT_EQ(m_controller->PivotTrackedEuler().y, startYaw + 90);
    EXPECT_TRUE(PhotoCaptureCameraController::HasCameraRotated());

    // The camera itself turns to match, with the angles wrapped.
    const Vec3 euler = m_controller->GetCurrentCameraTransform()->LocalEulerAngles();
    // The transform may report the same pitch a full turn away, say 325 for -35, so the two are
    // compared by the shortest angle between them. The tracked angles above are not wrapped and
    // can be compared directly.
    EXPECT_NEAR(Maths::DeltaAngle(euler.x, startPitch - 35), 0, 1e-3f);
}

TEST_F(StudioCamera, ASmallSwipeTurnsByTheSpotsSwipeStrength) {
    const float startPitch = m_controller->PivotTrackedEuler().x;
    Swipe({0, 10});
    // Ten pixels, at 0.01 for each, 0.3 for pitch and the spot's strength of 10.
    EXPECT_NEAR(m_controller->PivotTrackedEuler().x, startPitch + 0.3f, 1e-4f);
}

TEST_F(StudioCamera, GesturesWaitForEveryFingerToLiftAfterTouchingAnotherScene) {
    m_controller->TouchingOtherScene = true;
    // The fingers open well past the zoom threshold, so an unchanged field of view can be put down
    // to the flag alone.
    Pinch(200);
    EXPECT_EQ(m_controller->FieldOfView(), 60);
    // An empty list of touches means that no finger is down, and this is what clears the flag.
    m_controller->HandleTouches({});
    EXPECT_FALSE(m_controller->TouchingOtherScene);
    // 200 pixels at 0.01 degrees each take 2 degrees off the 60.
    Pinch(200);
    EXPECT_EQ(m_controller->FieldOfView(), 58);

    m_controller->ControlEnabled = false;
    Pinch(200);
    EXPECT_EQ(m_controller->FieldOfView(), 58);
}

// The range is 75 degrees, so a notch is worth 7.5. Three notches give 60 - 22.5 = 37.5 degrees,
// which is (37.5 - 15) / 75 = 0.3 of the range.
TEST_F(StudioCamera, AWheelNotchZoomsATenthOfTheRangeAndIsAnnounced) {
    float announced = -1;
    m_controller->OnZoomUpdated.Subscribe(nullptr, [&announced](float percent) { announced = percent; });
    m_controller->ZoomByNotches(3);
    EXPECT_FLOAT_EQ(m_controller->FieldOfView(), 37.5f);
    EXPECT_FLOAT_EQ(announced, 0.3f);
    EXPECT_TRUE(PhotoCaptureCameraController::HasCameraZoomed());
    // Twenty notches back would reach 187.5 degrees; the view stops at 90 and announces 1.
    m_controller->ZoomByNotches(-20);
    EXPECT_EQ(m_controller->FieldOfView(), 90);
    EXPECT_FLOAT_EQ(announced, 1);
}

TEST_F(StudioCamera, FramingTurnsOntoThePointsAndZoomsUntilTheyFillTheFrameWithinTheSpotsLimits) {
    const Vec2 start{m_node->PivotStartX(), m_node->PivotStartY()};
    // This frame's middle is the middle of the view (0.18 + 0.64 / 2 = 0.5, and likewise in
    // height), which lets the reach below be measured straight from the view's axis.
    const Rect frame{0.18f, 0.11f, 0.64f, 0.78f};
    const float aspect = 16.0f / 9;
    struct Case {
        // Pitch and yaw in degrees, added to the start view to place the points.
        Vec2 turn;
        float distance, halfSize;
        /// The middle of the points' widest angles, which lies a little off the square's own middle.
        Vec2 expectedTurn;
        float tolerance;
        /// 0 where the points fill the frame.
        float expectedFieldOfView;
    };
    for (const Case& step : {
             // The five cases cover two that fit, one out of reach in yaw, one too small and one
             // too large. A square of half size 0.5 at distance 40 would want a field of view of
             // about 2 degrees and is held at 15; one of half size 4 at distance 3 would want
             // about 130 and is held at 90.
             Case{{10, 15}, 12, 4, {8.5f, 15}, 0.1f, 0},
             Case{{-5, -30}, 14, 3, {-5.3f, -30}, 0.1f, 0},
             // Beyond the yaw limit of 90 degrees, and far too small or too big for the fields of view.
             Case{{0, 120}, 12, 4, {-0.9f, 90}, 0.1f, 90},
             Case{{0, 0}, 40, 0.5f, {0, 0}, 0.1f, 15},
             Case{{0, 0}, 3, 4, {-6.7f, 0}, 0.1f, 90},
         }) {
        m_controller->InitStoryPhoto(m_node, true);
        // Read before framing and used again after it, which holds because framing turns the
        // camera without moving it.
        const Vec3 from = m_controller->GetCurrentCameraWorldPos();
        const Quat towards = Maths::FromEuler({start.x + step.turn.x, start.y + step.turn.y, 0});
        const Vec3 middle = from + towards * Vec3(0, 0, step.distance);
        std::vector<Vec3> points;
        for (const float x : {-1.0f, 1.0f}) {
            // The four corners of a square that faces the camera along the direction asked for.
            for (const float y : {-1.0f, 1.0f}) points.push_back(middle + towards * (Vec3(x, y, 0) * step.halfSize));
        }
        m_controller->FrameOn(points, frame, aspect, 0.8f);

        const Vec2 turned = m_controller->PivotTrackedEuler() - start;
        EXPECT_NEAR(turned.x, step.expectedTurn.x, step.tolerance) << step.turn.y;
        EXPECT_NEAR(turned.y, step.expectedTurn.y, step.tolerance) << step.turn.y;
        const float fieldOfView = m_controller->FieldOfView();
        // Where the field of view ran into a limit, the points cannot fill the frame, so just the
        // limit is checked.
        if (step.expectedFieldOfView > 0) {
            EXPECT_FLOAT_EQ(fieldOfView, step.expectedFieldOfView) << step.distance;
            continue;
        }
        // The farthest point reaches the share asked of the way to the frame's edge.
        const float halfHeight = std::tan(glm::radians(fieldOfView / 2));
        // Undoes the camera's rotation, so that z is the depth ahead and y / z and x / z are
        // tangents comparable with halfHeight.
        const Quat toView = glm::inverse(m_controller->GetCurrentCameraTransform()->Rotation());
        float reach = 0;
        for (const Vec3& point : points) {
            const Vec3 seen = toView * (point - from);
            // 1 would mean a point on the frame's edge. Height and width are both measured and the
            // larger counts, since whichever is tighter decides the zoom.
            reach = std::max({reach, std::abs(seen.y / seen.z) / (halfHeight * frame.height),
                              std::abs(seen.x / seen.z) / (halfHeight * aspect * frame.width)});
        }
        EXPECT_NEAR(reach, 0.8f, 1e-3f) << step.turn.y;
    }
}

TEST_F(StudioCamera, FramingInAPartOfTheViewPutsThePointsInsideItsMiddle) {
    // Its middle is at 0.725 across and 0.5 up, so the camera has to turn away from the points to
    // make them appear right of the view's centre.
    const float aspect = 16.0f / 9;
    // The right-hand part of the photo, as a bubble over its left leaves it.
    const Rect frame = Rect::FromMinMax({0.5f, 0.1f}, {0.95f, 0.9f});
    m_controller->InitStoryPhoto(m_node, true);
    const Vec3 from = m_controller->GetCurrentCameraWorldPos();
    const Quat ahead = m_controller->GetCurrentCameraTransform()->Rotation();
    const Vec3 middle = from + ahead * Vec3(0, 0, 14);
    std::vector<Vec3> points;
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) points.push_back(middle + ahead * Vec3(x * 1.5f, y * 2, 0));
    }
    m_controller->FrameOn(points, frame, aspect, 0.9f);

    const float halfHeight = std::tan(glm::radians(m_controller->FieldOfView() / 2));
    const Quat toView = glm::inverse(m_controller->GetCurrentCameraTransform()->Rotation());
    // Projects a world point to the view's 0 to 1 range. A point straight ahead gives (0 + 1) x
    // 0.5 = 0.5 in both directions.
    const auto shown = [&](Vec3 point) {
        const Vec3 seen = toView * (point - from);
        return (Vec2(seen.x / (halfHeight * aspect), seen.y / halfHeight) / seen.z + Vec2(1)) * 0.5f;
    };
    EXPECT_NEAR(shown(middle).x, frame.Centre().x, 0.02f);
    EXPECT_NEAR(shown(middle).y, frame.Centre().y, 0.02f);
    for (const Vec3& point : points) EXPECT_TRUE(frame.Contains(shown(point))) << shown(point).x;
}

TEST_F(StudioCamera, AModeOutsideTheThreeIsRefused) {
    // The modes run from 0 to 2, so 3 is the first value past them.
    EXPECT_THROW(m_controller->SetMode(static_cast<CameraMode>(3)), std::out_of_range);
}

TEST_F(StudioCamera, DepthOfFieldIsTheSpotsOrNone) {
    // Zeros to begin with, so an aperture or focal length left unwritten would fail the checks.
    float distance = 0, aperture = 0, focalLength = 0;
    m_controller->GetDOFInformation(distance, aperture, focalLength);
    EXPECT_EQ(distance, m_node->focusDistance());
    EXPECT_EQ(aperture, 8);
    EXPECT_EQ(focalLength, 50);
}

TEST_F(StudioCamera, APointIsInFrameOnlyStrictlyInsideTheViewAndInFront) {
    const auto camera = Build("{name: Eye, components: [Camera: {fieldOfView: 60}]}")->GetComponent<Camera>();
    const SceneObject& eye = camera->Object();
    // The third number is the distance in front of the camera; the first two run from 0 to 1
    // across the view.
    const auto at = [&](Vec3 viewport) { return camera->ViewportToWorldPoint(viewport); };
    EXPECT_TRUE(NodeCamera::ItemInFrame(at({0.5f, 0.5f, 10}), *camera));
    EXPECT_FALSE(NodeCamera::ItemInFrame(at({0, 0.5f, 10}), *camera));
    EXPECT_FALSE(NodeCamera::ItemInFrame(at({1, 0.5f, 10}), *camera));
    EXPECT_FALSE(NodeCamera::ItemInFrame(at({0.5f, 1, 10}), *camera));
    // A point straight behind lies on the view's axis and would project to the very middle, so
    // depth has to be tested apart from the position on screen.
    EXPECT_FALSE(NodeCamera::ItemInFrame(eye.Position() - eye.Forward() * 5.0f, *camera));
}

TEST_F(StudioCamera, ABoxHoldsThePointsOnItsFaces) {
    // Position is the centre and Scale the full size, so the box runs from 0 to 2, 0 to 4 and 0 to
    // 6. Its corner at the origin counts as inside.
    const SerializedCube box{.Position = {1, 2, 3}, .Scale = {2, 4, 6}};
    EXPECT_TRUE(box.PointInCube({2, 2, 3}));
    EXPECT_TRUE(box.PointInCube({0, 0, 0}));
    EXPECT_TRUE(box.PointInCube({1, 4, 6}));
    EXPECT_FALSE(box.PointInCube({2.01f, 2, 3}));
    EXPECT_FALSE(box.PointInCube({1, 2, -0.01f}));
}

TEST_F(StudioCamera, TheRegistryKeepsTheFirstOfAnIdAndTheCurrentOneOnAMiss) {
    const auto first = Build("{name: Spots, components: [NodeCameraManager: {nodeCameras: [A]}], children: [" +
                             std::string("{name: A, prefab: rooms/PhotoSpot, data: config/photo/LivingSofa}]}"));
    // Holds a second spot under the same id, LivingSofa, to collide with the first.
    const auto second = Build("{name: Spots, components: [NodeCameraManager: {nodeCameras: [B]}], children: [" +
                              std::string("{name: B, prefab: rooms/PhotoSpot, data: config/photo/LivingSofa}]}"));
    // The spots are in the registry after one frame, so the look-ups have to wait for it.
    RunFrames(1);
    const auto registered = NodeCameraManager::GetCamera("LivingSofa");
    ASSERT_TRUE(registered);
    EXPECT_TRUE(registered->Object().IsWithin(*first));
    EXPECT_EQ(NodeCameraManager::CurrentID(), "LivingSofa");

    // A miss returns nothing and leaves the current camera as it was.
    EXPECT_FALSE(NodeCameraManager::GetCamera("Nowhere"));
    EXPECT_FALSE(NodeCameraManager::GetCamera(""));
    EXPECT_EQ(NodeCameraManager::GetCurrentCamera(), registered);
    EXPECT_FALSE(NodeCameraManager::GetCurrentPlanningCamera());

    first->Destroy();
    RunFrames(1);
    // The second spot still stands, yet it does not take over the id that the first one gave up.
    EXPECT_FALSE(NodeCameraManager::GetCamera("LivingSofa"));
}

TEST_F(StudioCamera, ASpotBeingLaidOutFindsItsManagersAuthoringCameraInTheScenes) {
    EXPECT_FALSE(m_node->GetManagerEditorCamera()) << "no manager anywhere";
    // The spot under test is neither a child of this object nor in its list, so the manager is
    // found by searching the scenes.
    const auto spots = Build(R"(
name: Spots
components: [NodeCameraManager: {nodeCameras: [], editorCamera: Authoring}]
children: [{name: Authoring, components: [Camera]}]
)");
    // Asked for before a frame has run, because the manager's first frame turns this camera off.
    const auto camera = m_node->GetManagerEditorCamera();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->Object().IsWithin(*spots));
    EXPECT_EQ(m_node->GetManager(), spots->GetComponent<NodeCameraManager>());
    RunFrames(1);
    EXPECT_FALSE(camera->Object().IsActiveSelf()) << "the manager switches it off on its first frame";
}

}  // namespace

namespace {

TEST(StudioCapture, TheMaskIsReadFromThePictureWhereItStands) {
    struct Case {
        Vec2 mask, anchored;
        bool centred;
        PixelRect expected;
    };
    // Both directions scale by 0.64 (1280 / 2000 and 720 / 1125). A mask of 1000 x 500 becomes 640
    // x 320 pixels, and centred it starts at (1280 - 640) / 2 = 320 and (720 - 320) / 2 = 200.
    // Raised by 112.5 it moves up by 72 pixels, to 272.
    const Vec2 canvas{2000, 1125};
    const PixelSize screen{1280, 720};
    for (const Case& shot : {
             Case{{1000, 500}, {0, 0}, true, {320, 200, 640, 320}},
             // Wider than the canvas: the whole width.
             Case{{2400, 500}, {0, 0}, true, {0, 200, 1280, 320}},
             // Higher on the canvas is higher in the picture, whose rows count from the bottom.
             Case{{1000, 500}, {0, 112.5f}, true, {320, 272, 640, 320}},
             Case{{1000, 500}, {-500, 0}, false, {640, 200, 640, 320}},
         }) {
        const PixelRect rect =
            PhotoCustomiseTakePhotoHandler::MaskPixels(canvas, screen, shot.mask, shot.anchored, shot.centred);
        // Tied together, the four numbers are compared as one, so a failure reports the whole
        // rectangle.
        EXPECT_EQ(std::tie(rect.x, rect.y, rect.width, rect.height),
                  std::tie(shot.expected.x, shot.expected.y, shot.expected.width, shot.expected.height))
            << shot.mask.x << " " << shot.anchored.y;
    }
}

}  // namespace
