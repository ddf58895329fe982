/*
 * Holds a picture as floating-point texels while it is sampled, filled, blurred or shrunk, and
 * rounds it only in ToImage. Reads through Clamped may go past an edge, while At needs a place
 * inside the picture. Blurred and Reduced return new rasters, but FillGaps changes its own.
 */
#include "bake/props/Raster.h"

namespace Bake {

Raster::Raster(const Image& image) : Raster(IVec2(image.Width(), image.Height())) {
    for (int y = 0; y < m_size.y; ++y) {
        for (int x = 0; x < m_size.x; ++x) At(x, y) = image.Pixel(x, y).ToColour().ToVec();
    }
}

Vec4 Raster::Clamped(int x, int y) const {
    return m_texels[std::clamp(y, 0, m_size.y - 1) * m_size.x + std::clamp(x, 0, m_size.x - 1)];
}

Vec4 Raster::Sample(Vec2 place) const {
    // At a place of 1 the low texel is the last one, and Clamped repeats it for the neighbour
    // beyond.
    const Vec2 texel = place * Vec2(m_size - 1), part = glm::fract(texel);
    const IVec2 low = glm::floor(texel);
    const auto row = [&](int y) { return glm::mix(Clamped(low.x, y), Clamped(low.x + 1, y), part.x); };
    return glm::mix(row(low.y), row(low.y + 1), part.y);
}

// The list of filled texels is also the queue, so values spread outward one step at a time and the
// nearest in steps along rows and columns wins. A picture with no alpha anywhere is left as it is.
void Raster::FillGaps() {
    std::vector<IVec2> filled;
    for (int i = 0; i < std::ssize(m_texels); ++i) {
        if (m_texels[i].a > 0) filled.emplace_back(i % m_size.x, i / m_size.x);
    }
    for (size_t i = 0; i < filled.size() && filled.size() < m_texels.size(); ++i) {
        const IVec2 from = filled[i];
        for (const IVec2& step : {IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)}) {
            // At an edge the clamped step lands on the texel itself, which has alpha and is passed
            // over.
            const IVec2 next = glm::clamp(from + step, IVec2(0), m_size - 1);
            if (At(next.x, next.y).a > 0) continue;
            At(next.x, next.y) = At(from.x, from.y);
            filled.push_back(next);
        }
    }
}

Raster Raster::Blurred() const {
    Raster blurred(m_size);
    for (int y = 0; y < m_size.y; ++y) {
        for (int x = 0; x < m_size.x; ++x) {
            // Edges are blurred only along themselves, so that they still match the patch on their other side.
            const int across = x > 0 && x < m_size.x - 1, up = y > 0 && y < m_size.y - 1;
            const auto row = [&](int at) {
                return Clamped(x - across, at) + 2.0f * Clamped(x, at) + Clamped(x + across, at);
            };
            // The weights 1, 2, 1 each way add up to 16. A corner reads only itself and keeps its
            // value.
            blurred.At(x, y) = (row(y - up) + 2.0f * row(y) + row(y + up)) / 16.0f;
        }
    }
    return blurred;
}

Raster Raster::Reduced(IVec2 block) const {
    // Rounds up, so 5 rows in blocks of 2 make 3. The last block counts the edge row twice and is
    // still a full mean.
    Raster reduced((m_size + block - 1) / block);
    const float share = 1.0f / static_cast<float>(block.x * block.y);
    for (int y = 0; y < reduced.m_size.y * block.y; ++y) {
        for (int x = 0; x < reduced.m_size.x * block.x; ++x)
            reduced.At(x / block.x, y / block.y) += Clamped(x, y) * share;
    }
    return reduced;
}

Image Raster::ToImage() const {
    Image image(m_size.x, m_size.y);
    for (int y = 0; y < m_size.y; ++y) {
        for (int x = 0; x < m_size.x; ++x) image.SetPixel(x, y, Colour32::From(Colour::FromVec(Clamped(x, y))));
    }
    return image;
}

}  // namespace Bake
