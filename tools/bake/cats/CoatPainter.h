#pragma once

#include "bake/cats/CoatAtlas.h"
#include "bake/geometry/Recipe.h"

#include <functional>
#include <map>

namespace Bake {

/// Paints one channel of a mask map from a list of strokes, as `coats.yaml` describes them. Strokes are functions of
/// the place on the plain figure's skin, so they run on across the seams of the atlas.
class CoatPainter {
public:
    /// A value from 0 to 1 for each texel of the atlas, row by row from the top.
    using Channel = std::vector<float>;

    /// `regions` are named lists of strokes that other strokes can use.
    CoatPainter(const CoatAtlas& atlas, DataNode regions);

    Channel Paint(const DataNode& strokes);

private:
    /// A value for each entry of `m_texels`.
    using Layer = std::vector<float>;
    /// How far a point is outside a stroke; `width` thins repeating strokes towards nothing.
    using Outline = std::function<float(Vec3 point, float width)>;

    Layer PaintLayer(const DataNode& strokes);
    const Layer& Region(const DataNode& name);
    Layer Coverage(const DataNode& stroke);
    Layer Fill(const DataNode& stroke, const Layer& allowed);
    Outline OutlineOf(const DataNode& stroke) const;
    std::vector<Vec3> Scatter(float spacing) const;

    const CoatAtlas& m_atlas;
    DataNode m_regionRecipes;
    std::vector<CoatAtlas::Texel> m_texels;
    /// Two noises, broad and hair-fine, that keep edges from looking ruled.
    std::vector<Vec2> m_roughness;
    std::map<std::string, Layer> m_regions;
};

}  // namespace Bake
