#include "game/photo/edit/PhotoEditFraming.h"

#include <algorithm>
#include <array>

#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/agents/CatIdles.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"

namespace PhotoEditFraming {
namespace {

using Idle = SanctuaryIdleAnimations;

/// Awake and seen from the front, the best first.
constexpr std::array FloorIdles{Idle::Sit,  Idle::Sit_Personality, Idle::Stand, Idle::Stand_Personality,
                                Idle::Loaf, Idle::Loaf_Personality};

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
        for (const Idle idle : FloorIdles) {
            if (std::ranges::find(allowed, idle) == allowed.end()) continue;
            return EnumValue(idle) == current ? std::nullopt : std::optional(EnumValue(idle));
        }
    }
    if (!Sleeps(current)) return std::nullopt;
    const auto awake = std::ranges::find_if(allowed, [](Idle idle) { return !Sleeps(EnumValue(idle)); });
    return awake == allowed.end() ? std::nullopt : std::optional(EnumValue(*awake));
}

}  // namespace

void PoseForCamera(std::span<const Handle<CatAgent>> cats, Vec3 camera) {
    for (const Handle<CatAgent>& cat : cats) {
        if (!cat || !cat->HasValidSpawnPoint()) continue;
        if (const auto idle = AwakeIdle(*cat, *cat->CurrentSpawnPoint())) cat->PlaySanctuaryIdleByIndex(*idle);
        if (OnFurniture(cat->GetCurrentIdle())) continue;
        Vec3 towards = camera - cat->Object().Position();
        towards.y = 0;
        if (glm::length(towards) > 0) cat->Object().SetRotation(Maths::LookRotation(glm::normalize(towards)));
    }
}

std::vector<Vec3> Outline(std::span<const Handle<CatAgent>> cats) {
    std::vector<Vec3> points;
    for (const Handle<CatAgent>& cat : cats) {
        if (!cat) continue;
        points.push_back(cat->Object().Position());
        for (const auto& renderer : cat->Object().GetComponentsInChildren<SkinnedMeshRenderer>()) {
            const auto corners = renderer->OutlineCorners();
            points.insert(points.end(), corners.begin(), corners.end());
        }
    }
    return points;
}

}  // namespace PhotoEditFraming
