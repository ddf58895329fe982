/*
 * Draws SVG elements once into a texture fitted to a shape's bounds, then blends that texture over
 * a base colour at single points. Both steps use the same projection, so the shape and the points
 * must be in the same unplaced space.
 */
#include "bake/props/Painting.h"

#include <fmt/format.h>

#include "bake/sprites/Svg.h"

namespace Bake {

Painting::Painting(const std::string& elements, const std::string& place, From from, const std::vector<Patch>& shape)
    : m_from(from) {
    Bounds box;
    for (const Patch& patch : shape) box.Include(patch.Box());
    const Vec2 min = Project(box.min), max = Project(box.max);
    m_area = Rect::FromMinMax(min, max);

    // Sample puts 0 and 1 at the middles of the end texels, so 2 units need 60 steps and 61
    // texels.
    const IVec2 pixels = glm::ceil(m_area.Size() * TexelsPerUnit) + 1.0f;
    // SVG's y runs downward, so the group is flipped and the view starts at -max.y.
    const std::string svg =
        fmt::format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="{} {} {} {}" )svg"
                    R"svg(preserveAspectRatio="none"><g transform="scale(1 -1)" stroke-linecap="round" )svg"
                    R"svg(stroke-linejoin="round">{}</g></svg>)svg",
                    pixels.x, pixels.y, min.x, -max.y, m_area.width, m_area.height, elements);
    m_picture = Raster(DrawSvg(svg, place).image);
    for (int y = 0; y < m_picture.Size().y; ++y) {
        for (int x = 0; x < m_picture.Size().x; ++x) {
            Vec4& texel = m_picture.At(x, y);
            // Premultiplied, because Sample mixes neighbours and a clear texel's colour would
            // otherwise bleed into the paint's edge.
            texel = Vec4(Vec3(texel) * texel.a, texel.a);
        }
    }
}

Vec3 Painting::Over(Vec3 base, Vec3 local) const {
    const Vec4 premultiplied = m_picture.Sample((Project(local) - m_area.Min()) / m_area.Size());
    return base * (1 - premultiplied.a) + Vec3(premultiplied);
}

}  // namespace Bake
