/*
 * Measures light by casting fixed sets of rays from a point: the sky's go in all directions, the
 * sun's in a cone around it. Reaching combines the two into a factor for a surface's colour, while
 * Crowding reuses the sky's rays with a reach that the caller picks. There are two scenes because
 * a patch that does not block the sun still hides the sky.
 */
#include "bake/props/Daylight.h"

#include "bake/props/Contours.h"
#include "engine/assets/DataNode.h"

namespace Bake {
namespace {

constexpr int SkyRays = 128;
constexpr int SunRays = 20;
constexpr float Gamma = 2.2f;
/// Lifts a ray clear of the flat triangle beneath a rounded surface.
constexpr float Clearance = 0.05f;
constexpr float LongestShadow = 30;

/// Evenly spread within `degrees` of +Z. Every texel uses the same ones, so the result has no noise.
std::vector<Vec3> Spread(int count, float degrees, Quat turn) {
    constexpr float GoldenAngle = 137.50776f;
    std::vector<Vec3> rays;
    for (int i = 0; i < count; ++i) {
        // Equal steps of z cover equal areas of a sphere. For the sky, 180 degrees takes z from
        // about 0.992 down to -0.992 over the 128 rays.
        const float z = glm::mix(1.0f, Contours::Direction(degrees).x, (i + 0.5f) / count);
        rays.push_back(turn * Vec3(Contours::Direction(GoldenAngle * i) * std::sqrt(1 - z * z), z));
    }
    return rays;
}

std::vector<const Patch*> SunBlockers(std::vector<const Patch*> patches) {
    std::erase_if(patches, [](const Patch* patch) { return !patch->Look.BlocksSun; });
    return patches;
}

}  // namespace

// m_towardsSun has to be declared before m_sunRays, whose cone is turned towards it.
Daylight::Daylight(const DataNode& settings, const std::vector<const Patch*>& patches)
    : m_solids(patches),
      m_sunBlockers(SunBlockers(patches)),
      m_towardsSun(Maths::FromEuler(settings.Require("rotation").AsVec3()) * -Maths::Forward),
      m_sun(settings.Require("sun").AsFloat()),
      m_sky(settings.Require("sky").AsFloat()),
      m_reach(settings.Require("reach").AsFloat()),
      m_bounce(settings.Require("bounce").AsFloat()),
      m_skyRays(Spread(SkyRays, 180, Quat(1, 0, 0, 0))),
      m_sunRays(Spread(SunRays, settings.Require("softness").AsFloat(), Maths::LookRotation(m_towardsSun))) {}

std::optional<Vec3> Daylight::Reaching(Vec3 point, Vec3 normal) const {
    const Vec3 origin = point + normal * Clearance;
    const auto sky = SkyReaching(origin, normal);
    if (!sky) return std::nullopt;
    const float sun = m_sun * std::max(glm::dot(normal, m_towardsSun), 0.0f);
    const Vec3 light = *sky * m_sky + (sun > 0 ? sun * SunReaching(origin) : 0);
    // Dividing by what would arrive in the open leaves a share. With sky and sun both at 0.5, a
    // point in full sun shadow under an open sky gets 0.5, which becomes about 0.73 as an sRGB
    // factor.
    return glm::pow(light / (m_sky + sun), Vec3(1 / Gamma));
}

float Daylight::Crowding(Vec3 point, Vec3 normal, float reach) const {
    const Vec3 origin = point + normal * Clearance;
    float total = 0, crowded = 0;
    for (const Vec3& ray : m_skyRays) {
        const float weight = glm::dot(ray, normal);
        if (weight <= 0) continue;
        total += weight;
        const auto hit = m_solids.Cast(origin, ray, reach);
        if (!hit || hit->Surface->Look.Glows) continue;
        const float nearness = 1 - hit->Distance / reach;
        // Squared, so that a hit at half the reach counts for a quarter.
        crowded += weight * nearness * nearness;
    }
    return total > 0 ? crowded / total : 0;
}

float Daylight::Unshadowed(Vec3 normal) const {
    return std::pow(m_sky + m_sun * std::max(glm::dot(normal, m_towardsSun), 0.0f), 1 / Gamma);
}

std::optional<Vec3> Daylight::SkyReaching(Vec3 origin, Vec3 normal) const {
    Vec3 light(0);
    float total = 0, inside = 0;
    for (const Vec3& ray : m_skyRays) {
        const float weight = glm::dot(ray, normal);
        if (weight <= 0) continue;
        total += weight;
        const auto hit = m_solids.Cast(origin, ray, m_reach);
        if (!hit || hit->Surface->Look.Glows) {
            light += weight;
            continue;
        }
        if (hit->FromBehind) inside += weight;
        const Vec3 bounced = glm::pow(hit->Surface->Look.Base, Vec3(Gamma)) * m_bounce;
        const float distance = hit->Distance / m_reach;
        // Blends towards open sky with distance, so that a surface just within reach leaves no
        // visible step. At half the reach it counts as a quarter sky.
        light += glm::mix(bounced, Vec3(1), distance * distance) * weight;
    }
    // Back faces over more than 40% of the weighted view mean that the point is buried in a solid.
    return inside > total * 0.4f ? std::nullopt : std::optional(light / total);
}

float Daylight::SunReaching(Vec3 origin) const {
    const auto clear =
        std::ranges::count_if(m_sunRays, [&](Vec3 ray) { return !m_sunBlockers.Cast(origin, ray, LongestShadow); });
    return static_cast<float>(clear) / SunRays;
}

}  // namespace Bake
