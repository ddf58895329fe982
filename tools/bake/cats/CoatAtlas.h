#pragma once

#include "bake/cats/CatFigure.h"

#include <array>

namespace Bake {

/// The UV map that all breeds share. Each chart is a way of looking at a part of the plain figure, so any point of its
/// skin has a UV without reference to a mesh, and any texel has a point. Charts overlap generously; since coats are
/// painted as functions of the point, no seam shows where a mesh changes from one chart to the next.
class CoatAtlas {
public:
    static constexpr int SIZE = 512;

    /// Flat patches in the atlas's last rows, for parts that have no fur.
    enum class Swatch { Liner, Nose, Tongue };

    struct Texel {
        int Index = 0;  ///< Row by row from the top.
        Vec3 Point{0.0f};
        Vec3 Normal{0.0f};
    };

    /// Where one chart puts a point, and how badly it shows it.
    struct Placement {
        Vec2 Uv{0.0f};
        float Cost = 0.0f;
    };

    CoatAtlas(const CatFigure& plain, const DataNode& charts);

    const CatFigure& Figure() const { return *m_figure; }
    /// One placement for each chart, of a point on the plain figure's skin.
    std::vector<Placement> Place(Vec3 point) const;
    /// Every texel that some chart covers.
    std::vector<Texel> Texels() const;

    static Vec2 UvOf(Swatch swatch);
    static std::vector<int> TexelsOf(Swatch swatch);

private:
    /// A round chart unrolls the skin seen from inside, from a segment; a flat one projects it from outside.
    struct Chart {
        Vec3 Centre{0.0f};
        Vec3 Along{0.0f};
        Vec3 Across{0.0f};
        Vec3 Facing{0.0f};
        float HalfLength = 0.0f;
        float Radius = 0.0f;
        bool Flat = false;
        float Preference = 0.0f;
        float Detail = 1.0f;
        Vec2 HalfExtent{0.0f};
        glm::ivec2 Corner{0};
        glm::ivec2 Size{0};
    };

    void AddCharts(const DataNode& entry);
    bool TryPack(float texelsPerUnit);
    Placement Place(const Chart& chart, Vec3 point, Vec3 normal) const;
    Vec3 PointAt(const Chart& chart, Vec2 onChart) const;

    const CatFigure* m_figure;
    std::vector<Chart> m_charts;
};

}  // namespace Bake
