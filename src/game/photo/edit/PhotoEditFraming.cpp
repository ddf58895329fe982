/*
 * Poses the staged cats for a photo and measures how they show in it. PoseForCamera changes idles,
 * places and rotations, so it has to run before Outline or Measure, which only read what the cats
 * then draw. Measure takes its boxes from the points of Outline, one cat at a time. Uncovered is
 * plain geometry on rectangles and needs no cats.
 */
#include "game/photo/edit/PhotoEditFraming.h"

#include <algorithm>
#include <array>

#include "engine/render/scene/Camera.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/agents/CatIdles.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"

namespace PhotoEditFraming {
namespace {

using Idle = SanctuaryIdleAnimations;

/// Awake and seen from the front, the best first.
constexpr std::array FloorIdles{Idle::Sit,  Idle::Sit_Personality, Idle::Stand, Idle::Stand_Personality,
                                Idle::Loaf, Idle::Loaf_Personality};

/// A kitten among grown cats comes this share of the way from its seat towards the camera, at most `KittenStepMost`
/// units, so that it shows nearer their size, as a photographer brings the small one to the front.
constexpr float KittenStep = 0.15f;
// A kitten 10 units from the camera may step 1.5; one 20 units away would step 3 and is held to
// 2.5.
constexpr float KittenStepMost = 2.5f;
/// It stops short of coming this near, on the floor, to another staged cat.
constexpr float RoomBetweenCats = 1.5f;

// Height is ignored, so a cat on a raised seat counts as near when it is above the place.
float FloorDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

bool IsKitten(const CatAgent& cat) {
    return cat.Data() && cat.Data()->IsKitten();
}

/// Where a kitten on the floor stands for the photo: from its seat towards the camera, as far as the other cats leave
/// room. Measured from the seat, so that framing again does not walk it on.
Vec3 KittenPlace(const CatAgent& kitten, std::span<const Handle<CatAgent>> cats, Vec3 camera) {
    const Vec3 seat = kitten.CurrentSpawnPoint()->Position();
    Vec3 towards = camera - seat;
    // Flattened so that the step keeps the kitten at the height of its seat.
    towards.y = 0;
    const float length = glm::length(towards);
    // With the camera straight above the seat there is no direction to step in, and the division
    // below would be by zero.
    if (length <= 0) return seat;
    // Each try halves the step: 2.5, 1.25, 0.625, 0.3125, and then the seat, since 0.156 is too
    // small to be worth it. A camera so near that the first step is 0.2 or less leaves the kitten
    // seated too.
    for (float step = std::min(length * KittenStep, KittenStepMost); step > 0.2f; step /= 2) {
        const Vec3 place = seat + towards / length * step;
        // The others are measured where they stand now, so a kitten that was moved earlier in the
        // same pass counts at its new place.
        const bool roomy = std::ranges::none_of(cats, [&](const Handle<CatAgent>& other) {
            return other && other.Get() != &kitten &&
                   FloorDistance(other->Object().Position(), place) < RoomBetweenCats;
        });
        if (roomy) return place;
    }
    return seat;
}

bool Sleeps(int idle) {
    return idle == EnumValue(Idle::CurledSleeping) || idle == EnumValue(Idle::CurledSleeping_Personality) ||
           idle == EnumValue(Idle::Orig_Sofa_Sleepy);
}

bool OnFurniture(int idle) {
    return idle >= EnumValue(Idle::FURNITURE_CUSTOM_ANIMATIONS);
}

/// The idle to show the cat in, or none to keep the one it has.
std::optional<int> AwakeIdle(const CatAgent& cat, const CatSpawnPoint& seat) {
    const auto& allowed = cat.IdlesAt(seat);
    const int current = cat.GetCurrentIdle();
    if (!OnFurniture(current)) {
        // The first listed idle that the seat allows decides, even over a good one further down: a
        // standing cat sits if it may. When the cat is already in that idle the answer is none, so
        // it is not started again.
        for (const Idle idle : FloorIdles) {
            if (std::ranges::find(allowed, idle) == allowed.end()) continue;
            return EnumValue(idle) == current ? std::nullopt : std::optional(EnumValue(idle));
        }
    }
    // Reached by cats on furniture, and by cats on the floor whose seat allows none of the listed
    // idles. Only sleepers change here, to the first allowed idle that is awake; without one they
    // sleep on.
    if (!Sleeps(current)) return std::nullopt;
    const auto awake = std::ranges::find_if(allowed, [](Idle idle) { return !Sleeps(EnumValue(idle)); });
    return awake == allowed.end() ? std::nullopt : std::optional(EnumValue(*awake));
}

}  // namespace

void PoseForCamera(std::span<const Handle<CatAgent>> cats, Vec3 camera) {
    // Kittens among themselves stay on their seats, as there is no grown cat to look small beside.
    const bool grownUps = std::ranges::any_of(cats, [](const Handle<CatAgent>& cat) { return cat && !IsKitten(*cat); });
    for (const Handle<CatAgent>& cat : cats) {
        if (!cat || !cat->HasValidSpawnPoint()) continue;
        if (const auto idle = AwakeIdle(*cat, *cat->CurrentSpawnPoint())) cat->PlaySanctuaryIdleByIndex(*idle);
        // The idle is read again because the line above may have changed it.
        if (OnFurniture(cat->GetCurrentIdle())) continue;
        // The move comes before the turn, because the direction to the camera is taken from the
        // new place.
        if (grownUps && IsKitten(*cat)) cat->Object().SetPosition(KittenPlace(*cat, cats, camera));
        Vec3 towards = camera - cat->Object().Position();
        towards.y = 0;
        if (glm::length(towards) > 0) cat->Object().SetRotation(Maths::LookRotation(glm::normalize(towards)));
    }
}

std::vector<Vec3> Outline(std::span<const Handle<CatAgent>> cats) {
    std::vector<Vec3> points;
    for (const Handle<CatAgent>& cat : cats) {
        if (!cat) continue;
        // The seat gives every cat at least one point, so the box in Measure is finite even for a
        // cat without renderers.
        points.push_back(cat->Object().Position());
        for (const auto& renderer : cat->Object().GetComponentsInChildren<SkinnedMeshRenderer>()) {
            const auto corners = renderer->OutlineCorners();
            points.insert(points.end(), corners.begin(), corners.end());
        }
    }
    return points;
}

Rect Uncovered(Rect photo, Rect cover, float shape) {
    const Rect covered = photo.Intersection(cover);
    if (covered.IsEmpty()) return photo;
    const Vec2 low = photo.Min(), high = photo.Max();
    // Right, left, above and below. Each band runs the full length of the photo's side, so they
    // overlap at the corners.
    const std::array bands{
        Rect::FromMinMax({covered.Max().x, low.y}, high),
        Rect::FromMinMax(low, {covered.Min().x, high.y}),
        Rect::FromMinMax({low.x, covered.Max().y}, high),
        Rect::FromMinMax(low, {high.x, covered.Min().y}),
    };
    // A band scores the height the subject could have in it. For a shape of 0.5, a band of 100 by
    // 300 scores 200 and one of 400 by 100 scores 100, so the first wins. On a tie the earlier
    // band is taken.
    return *std::ranges::max_element(bands, {}, [shape](const Rect& band) {
        return band.IsEmpty() ? 0 : std::min(band.width / std::max(shape, 0.01f), band.height);
    });
}

std::vector<CatInPhoto> Measure(std::span<const Handle<CatAgent>> cats, const Camera& camera, Rect photo) {
    std::vector<CatInPhoto> shown;
    if (photo.width <= 0 || photo.height <= 0) return shown;
    for (const Handle<CatAgent>& cat : cats) {
        if (!cat) continue;
        // The limits start inside out, so the first point sets both.
        Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
        for (const Vec3& point : Outline(std::span(&cat, 1))) {
            const Vec2 seen(camera.WorldToViewportPoint(point));
            // With a photo from 0.25 to 0.75 of the view, a point at 0.5 of the view lies at 0.5
            // of the photo, and one at 0.875 at 1.25, outside it.
            const Vec2 share = (seen - Vec2(photo.x, photo.y)) / Vec2(photo.width, photo.height);
            low = glm::min(low, share);
            high = glm::max(high, share);
        }
        Vec3 towards = camera.Object().Position() - cat->Object().Position();
        Vec3 facing = cat->Object().Forward();
        towards.y = facing.y = 0;
        // Rounding can push the dot product just past 1, where acos gives no number, hence the
        // clamp. A cat that faces the camera gets 0, one that looks away 180, and one without a
        // direction 0.
        const float turn = glm::length(towards) > 0 && glm::length(facing) > 0
                               ? glm::degrees(std::acos(std::clamp(
                                     glm::dot(glm::normalize(towards), glm::normalize(facing)), -1.0f, 1.0f)))
                               : 0;
        shown.push_back({cat->Data() ? cat->Data()->Name() : std::string(), Rect::FromMinMax(low, high), turn,
                         glm::length(camera.Object().Position() - cat->Object().Position()),
                         !Sleeps(cat->GetCurrentIdle())});
    }
    return shown;
}

}  // namespace PhotoEditFraming
