#pragma once

#include <vector>

#include "engine/render/Image.h"

namespace Bake {

/// A picture while it is being worked on: unrounded values in rows from the bottom up.
class Raster {
public:
    Raster() = default;
    explicit Raster(IVec2 size, Vec4 fill = Vec4(0)) : m_size(size), m_texels(size.x * size.y, fill) {}
    explicit Raster(const Image& image);

    IVec2 Size() const { return m_size; }
    Vec4& At(int x, int y) { return m_texels[y * m_size.x + x]; }
    /// Beyond an edge, the nearest texel.
    Vec4 Clamped(int x, int y) const;
    /// 0 and 1 are the middles of the first and last texels.
    Vec4 Sample(Vec2 place) const;

    /// Gives each texel whose alpha is 0 the value of the nearest that has one.
    void FillGaps();
    Raster Blurred() const;
    /// Each texel is the mean of a block of this size.
    Raster Reduced(IVec2 block) const;
    Image ToImage() const;

private:
    IVec2 m_size{0};
    std::vector<Vec4> m_texels;
};

}  // namespace Bake
