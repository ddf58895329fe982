// The photo that the edit screen starts with: the staged cats awake, facing the camera, whole and big in the frame.

#include <algorithm>

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/app/GameContext.h"
#include "game/photo/edit/PhotoEditFraming.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/agents/CatIdles.h"
#include "support/PlayTest.h"

namespace {

using PhotoFraming = PlayTest;

/// The photo's part of the view: the aperture of 1280 x 880 in the middle of the 2000 x 1125 canvas.
constexpr Vec2 FrameShare{1280.0f / 2000, 880.0f / 1125};

/// Where a cat lies in the photo, from 0 to 1 across and up.
Rect InPhoto(const CatAgent& cat, const Camera& camera) {
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& renderer : cat.Object().GetComponentsInChildren<SkinnedMeshRenderer>()) {
        for (const Vec3& corner : renderer->OutlineCorners()) {
            const Vec2 photo = (Vec2(camera.WorldToViewportPoint(corner)) - (Vec2(1) - FrameShare) / 2.0f) / FrameShare;
            low = glm::min(low, photo);
            high = glm::max(high, photo);
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST_F(PhotoFraming, TheStagedCatsStartAwakeFacingTheCameraWholeAndBigInTheFrame) {
    Play("wait-view SanctuaryScreen 60\nwait 2");
    for (const std::string_view spot : {"The sofa", "By the window", "The cat tree"}) {
        Play(
            fmt::format("trigger GoToSanctuary\nwait-view SanctuaryScreen\nwait 1\ntap \"Photo\"\n"
                        "wait-view PhotoSpotSelectScreen\ntap \"{}\"\nwait-view PhotoCustomiseScreen\nwait 2.5\n"
                        "tap \"Next\"\nwait 1\ntap \"Next\"\nwait-view PhotoEditScreen\nwait 1.5",
                        spot));
        const GameContext& context = *GameContext::Instance();
        const auto cats = context.PhotoCustomiseScreen->CatManager()->GetCatAgentsEquippedInPhoto();
        const Camera& camera = *context.Sanctuary3DScreen->GetCamera();
        ASSERT_FALSE(cats.empty()) << spot;

        Rect all = InPhoto(*cats.front(), camera);
        for (const Handle<CatAgent>& cat : cats) {
            const Rect place = InPhoto(*cat, camera);
            EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= 1 && place.y + place.height <= 1)
                << spot << ": a cat is cut by the frame, at " << place.x << ", " << place.y;
            const int idle = cat->GetCurrentIdle();
            EXPECT_TRUE(idle != EnumValue(SanctuaryIdleAnimations::CurledSleeping) &&
                        idle != EnumValue(SanctuaryIdleAnimations::CurledSleeping_Personality) &&
                        idle != EnumValue(SanctuaryIdleAnimations::Orig_Sofa_Sleepy))
                << spot << ": asleep";
            if (idle < EnumValue(SanctuaryIdleAnimations::FURNITURE_CUSTOM_ANIMATIONS)) {
                Vec3 towards = camera.Object().Position() - cat->Object().Position();
                towards.y = 0;
                EXPECT_GT(glm::dot(cat->Object().Forward(), glm::normalize(towards)), 0.9f) << spot << ": turned away";
            }
            const float right = std::max(all.x + all.width, place.x + place.width);
            const float top = std::max(all.y + all.height, place.y + place.height);
            all.x = std::min(all.x, place.x);
            all.y = std::min(all.y, place.y);
            all.width = right - all.x;
            all.height = top - all.y;
        }
        // Together the cats reach nearly across or up the photo.
        EXPECT_GT(std::max(all.width, all.height), 0.85f) << spot;
    }
}

TEST(PhotoFramingAroundACover, TheCatsGoInTheBandBesideTheCoverThatShowsThemBiggest) {
    const Rect photo{0, 0, 100, 60};
    struct Case {
        Rect cover;
        float shape;
        Rect expected;
    };
    for (const Case& step : {
             // A bubble at the top left: tall cats go beside it, a wide row of them below it.
             Case{{0, 40, 45, 20}, 0.5f, {45, 0, 55, 60}},
             Case{{0, 40, 45, 20}, 3, {0, 0, 100, 40}},
             // Beyond the photo, or not over it: the whole photo.
             Case{{-50, 0, 50, 60}, 1, photo},
             Case{{120, 10, 20, 20}, 1, photo},
             // Over its right-hand side: the band to its left.
             Case{{70, -10, 40, 80}, 1, {0, 0, 70, 60}},
         }) {
        EXPECT_EQ(PhotoEditFraming::Uncovered(photo, step.cover, step.shape), step.expected)
            << step.cover.x << ", " << step.cover.y << " x " << step.shape;
    }
}

}  // namespace
