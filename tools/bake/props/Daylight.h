#pragma once

#include "bake/props/RayScene.h"

class DataNode;

namespace Bake {

/// Works out the soft shadows, the occlusion and the bounced colour that the game cannot afford to. The game still
/// lights every surface by the way that it faces; this gives the share of that light which really arrives.
class Daylight {
public:
    /// `settings` is `light` in assets/models/style.yaml. The patches must outlive this.
    Daylight(const DataNode& settings, const std::vector<const Patch*>& patches);

    /// What to multiply an sRGB colour by; none for a point inside a solid.
    std::optional<Vec3> Reaching(Vec3 point, Vec3 normal) const;
    /// How closely things crowd over a point, from 0 with nothing within `reach` to 1 where it is shut in: the dark
    /// line where a thing meets what it stands on, which the sky's wider reach washes out.
    float Crowding(Vec3 point, Vec3 normal, float reach) const;
    /// What the game's own lights would multiply it by.
    float Unshadowed(Vec3 normal) const;
    Vec3 TowardsSun() const { return m_towardsSun; }

private:
    std::optional<Vec3> SkyReaching(Vec3 origin, Vec3 normal) const;
    float SunReaching(Vec3 origin) const;

    RayScene m_solids, m_sunBlockers;
    Vec3 m_towardsSun;
    float m_sun, m_sky, m_reach, m_bounce;
    std::vector<Vec3> m_skyRays, m_sunRays;
};

}  // namespace Bake
