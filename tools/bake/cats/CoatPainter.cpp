/*
 * Paints coat channels by evaluating strokes at the skin point behind each atlas texel. Paint lays
 * the strokes over one another in a Layer, which has one value per entry of m_texels, and then
 * copies it to atlas positions. For each stroke, Coverage multiplies the opacity by the regions it
 * names, and Fill multiplies that by the stroke's own shape. Regions are layers painted from
 * strokes in the same way, on first use, and kept in m_regions. Outlines return a signed
 * distance-like value, negative inside, which Fill turns into a soft edge.
 */
#include "bake/cats/CoatPainter.h"

#include "bake/geometry/Noise.h"

#include <fmt/format.h>

#include <algorithm>

namespace Bake {
namespace {

using Outline = std::function<float(Vec3, float)>;

/// Fur lies along the body and down the legs, so its noise is stretched that way.
float HairNoise(Vec3 point) {
    return Noise::Smooth(point * Vec3(42.0f, 20.0f, 20.0f), 2);
}

Vec2 Flatten(Vec3 point, char view) {
    // Front drops Z, side drops X and top drops Y. LineOutline has checked the word by now, so its
    // first letter is enough.
    return view == 'f' ? Vec2(point.x, point.y) : view == 's' ? Vec2(point.z, point.y) : Vec2(point.x, point.z);
}

/// Rounds a line's corners by cutting them twice, and keeps its ends.
std::vector<Vec2> Rounded(std::vector<Vec2> points) {
    for (int pass = 0; pass < 2 && points.size() > 2; ++pass) {
        std::vector<Vec2> cut{points.front()};
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            // Each inner corner becomes two points, a quarter of the way to its neighbours: (0,
            // 0), (4, 0), (4, 4) becomes (0, 0), (3, 0), (4, 1), (4, 4). A second pass makes six
            // points.
            cut.push_back(glm::mix(points[i], points[i - 1], 0.25f));
            cut.push_back(glm::mix(points[i], points[i + 1], 0.25f));
        }
        cut.push_back(points.back());
        points = std::move(cut);
    }
    return points;
}

Outline LineOutline(const DataNode& stroke) {
    const std::string view = stroke.Require("view").AsString();
    if (view != "front" && view != "side" && view != "top") {
        stroke["view"].Fail("the view must be front, side or top");
    }
    std::vector<Vec2> points;
    for (const DataNode& point : stroke["line"].Items()) {
        points.push_back(point.AsVec2());
    }
    if (points.size() < 2) {
        stroke.Fail("a line needs two points");
    }
    const Vec3 radii = stroke.Require("radius").AsVec3();
    return [points = Rounded(points), radii, view = view[0]](Vec3 point, float) {
        const Vec2 flat = Flatten(point, view);
        float least = 1e6f;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec2 run = points[i + 1] - points[i];
            const float along = std::clamp(glm::dot(flat - points[i], run) / glm::dot(run, run), 0.0f, 1.0f);
            const float fromMiddle =
                (static_cast<float>(i) + along) / static_cast<float>(points.size() - 1) * 2.0f - 1.0f;
            // The three radii belong to the start, middle and end, with the position counted in
            // segments rather than length. A quarter along a single segment, fromMiddle is -0.5,
            // so radii of 0.1, 0.3 and 0.1 give 0.2.
            const float radius = glm::mix(radii.y, fromMiddle < 0.0f ? radii.x : radii.z, std::abs(fromMiddle));
            least = std::min(least, glm::distance(flat, points[i] + run * along) - radius);
        }
        return least;
    };
}

Outline BandsOutline(const DataNode& bands) {
    bands.AllowOnly({"across", "every", "width", "phase"});
    const Vec3 axis = glm::normalize(bands.Require("across").AsVec3());
    const float period = bands.Require("every").AsFloat();
    const float halfWidth = bands.Require("width").AsFloat() * 0.5f;
    const float phase = Or(bands["phase"], 0.0f);
    return [=](Vec3 point, float width) {
        // Bands are centred where the fraction is 0.5. With a period of 0.2, a width of 0.08 and
        // no phase, 0.1 along the axis gives -0.04, inside, and 0 gives 0.06, outside.
        const float fromBand = std::abs(glm::fract(glm::dot(point, axis) / period + phase) - 0.5f) * period;
        // At width 0 the half width is -0.02 rather than 0, so the outline stays positive and the
        // band vanishes instead of leaving a thin soft line.
        return fromBand - glm::mix(-0.02f, halfWidth, width);
    };
}

Outline PatchesOutline(const DataNode& patches) {
    patches.AllowOnly({"size", "above", "seed"});
    const float size = patches.Require("size").AsFloat();
    const float threshold = Or(patches["above"], 0.0f);
    const auto seed = static_cast<std::uint32_t>(patches.Require("seed").AsInt());
    // Noise above the threshold is inside. Multiplying by the size turns the difference into a
    // rough length, so that soft edges stay comparable between small and large patches.
    return [=](Vec3 point, float) { return (threshold - Noise::Smooth(point / size, seed)) * size * 0.6f; };
}

Outline SpotsOutline(const DataNode& spots, std::vector<Vec3> centres) {
    spots.AllowOnly({"every", "radius", "ring"});
    const Vec2 radii = spots.Require("radius").AsVec2();
    const float ring = Or(spots["ring"], 0.0f);
    return [=, centres = std::move(centres)](Vec3 point, float width) {
        // Needs at least one centre, because the minimum of an empty range is undefined.
        const Vec3 centre = std::ranges::min(centres, {}, [&](Vec3 c) { return glm::dot(point - c, point - c); });
        // The hash depends only on the centre, so every texel of a spot agrees on its radius.
        const float radius = glm::mix(radii.x, radii.y, Noise::Hash(glm::floor(centre * 50.0f), 5).x);
        const float outside = glm::distance(point, centre) - glm::mix(-0.02f, radius, width);
        if (ring <= 0.0f) {
            return outside;
        }
        // A rosette's ring swells and breaks as it goes round.
        return std::abs(outside + ring) - ring * (0.85f + 1.3f * Noise::Smooth(point * 13.0f, 6));
    };
}

}  // namespace

CoatPainter::CoatPainter(const CoatAtlas& atlas, DataNode regions)
    : m_atlas(atlas), m_regionRecipes(std::move(regions)), m_texels(atlas.Texels()) {
    for (const CoatAtlas::Texel& texel : m_texels) {
        // Kept in step with m_texels: x is slow noise for the wobble, y is hair noise for the fuzz
        // and the grain.
        m_roughness.emplace_back(Noise::Smooth(texel.Point * 4.5f, 1), HairNoise(texel.Point));
    }
}

CoatPainter::Channel CoatPainter::Paint(const DataNode& strokes) {
    Channel channel(CoatAtlas::SIZE * CoatAtlas::SIZE);
    const Layer layer = PaintLayer(strokes);
    for (std::size_t i = 0; i < m_texels.size(); ++i) {
        channel[m_texels[i].Index] = layer[i];
    }
    // Swatches lie in rows that no chart covers, so they are not part of the layer and are written
    // straight to the channel. Here a later stroke replaces an earlier one without blending.
    for (const DataNode& stroke : strokes.Items()) {
        if (const DataNode& swatch = stroke["swatch"]; !swatch.IsNull()) {
            static const std::map<std::string, CoatAtlas::Swatch> SWATCHES = {{"liner", CoatAtlas::Swatch::Liner},
                                                                              {"nose", CoatAtlas::Swatch::Nose},
                                                                              {"tongue", CoatAtlas::Swatch::Tongue}};
            if (!SWATCHES.contains(swatch.AsString())) {
                swatch.Fail("the swatch must be liner, nose or tongue");
            }
            for (const int texel : CoatAtlas::TexelsOf(SWATCHES.at(swatch.AsString()))) {
                channel[texel] = Or(stroke["value"], 1.0f);
            }
        }
    }
    return channel;
}

CoatPainter::Layer CoatPainter::PaintLayer(const DataNode& strokes) {
    Layer layer(m_texels.size());
    for (const DataNode& stroke : strokes.Items()) {
        stroke.AllowOnly({"use",    "all",     "at",    "size",   "from",    "to",     "radius",
                          "squash", "turn",    "line",  "view",   "bands",   "spots",  "patches",
                          "facing", "creases", "grain", "swatch", "head",    "mirror", "soft",
                          "wobble", "fuzz",    "taper", "within", "without", "value",  "opacity"});
        if (stroke.Find("swatch")) {
            continue;
        }
        const Layer coverage = Coverage(stroke);
        const float value = Or(stroke["value"], 1.0f);
        for (std::size_t i = 0; i < layer.size(); ++i) {
            // Later strokes cover earlier ones. From 0, value 1 at coverage 0.5 gives 0.5, and
            // then value 0.2 at coverage 0.5 gives 0.35.
            layer[i] = glm::mix(layer[i], value, coverage[i]);
        }
    }
    return layer;
}

const CoatPainter::Layer& CoatPainter::Region(const DataNode& name) {
    const DataNode& strokes = m_regionRecipes[name.AsString()];
    if (strokes.IsNull()) {
        name.Fail(fmt::format("unknown region '{}'", name.AsString()));
    }
    // The empty entry goes in before painting and marks the region as being worked on. If its
    // strokes lead back to the same name, the entry is found still empty and reported as a cycle.
    // Painting may add other regions, so the map's iterators must survive insertion.
    const auto [region, isNew] = m_regions.try_emplace(name.AsString());
    if (isNew) {
        region->second = PaintLayer(strokes);
    } else if (region->second.empty()) {
        name.Fail(fmt::format("the region '{}' uses itself", name.AsString()));
    }
    return region->second;
}

CoatPainter::Layer CoatPainter::Coverage(const DataNode& stroke) {
    Layer allowed(m_texels.size(), Or(stroke["opacity"], 1.0f));
    for (const char* key : {"use", "within", "without"}) {
        const DataNode& names = stroke[key];
        for (const DataNode& name : OneOrMany(names)) {
            const bool inverted = names.Key() == "without";
            // Every named region scales what is left: opacity 0.8, within 0.5 and without 0.25
            // give 0.8 * 0.5 * 0.75 = 0.3.
            std::ranges::transform(allowed, Region(name), allowed.begin(),
                                   [=](float own, float region) { return own * (inverted ? 1.0f - region : region); });
        }
    }
    // `use` and `all` have no shape of their own, so the product is already their coverage.
    return stroke.Find("use") || stroke.Find("all") ? allowed : Fill(stroke, allowed);
}

CoatPainter::Layer CoatPainter::Fill(const DataNode& stroke, const Layer& allowed) {
    const float soft = Or(stroke["soft"], 0.011f);
    std::function<float(std::size_t)> cover;
    if (stroke.Find("facing")) {
        cover = [&, direction = glm::normalize(stroke.Require("facing").AsVec3())](std::size_t i) {
            // The edge lies at a dot product of 0.5, so skin is covered when its normal is within
            // about 60 degrees of the direction.
            return glm::smoothstep(0.5f - soft, 0.5f + soft, glm::dot(m_texels[i].Normal, direction));
        };
    } else if (stroke.Find("creases")) {
        cover = [&, reach = stroke.Require("creases").AsFloat()](std::size_t i) {
            return 1.0f - m_atlas.Figure().Field().Openness(m_texels[i].Point, reach);
        };
    } else if (stroke.Find("grain")) {
        cover = [&](std::size_t i) { return m_roughness[i].y * 0.5f + 0.5f; };
    } else {
        const Vec3 origin = Or(stroke["head"], false) ? m_atlas.Figure().Rig().HeadOrigin() : Vec3(0.0f);
        // Strokes are repeated on both sides by default, except spots and patches, which would
        // otherwise form a visibly symmetric pattern.
        const bool mirrored = Or(stroke["mirror"], !stroke.Find("spots") && !stroke.Find("patches"));
        const Vec2 roughness(Or(stroke["wobble"], 0.0f), Or(stroke["fuzz"], 0.008f));
        const Layer* taper = stroke.Find("taper") ? &Region(stroke["taper"]) : nullptr;
        cover = [=, this, outline = OutlineOf(stroke)](std::size_t i) {
            Vec3 point = m_texels[i].Point - origin;
            point.x = mirrored ? std::abs(point.x) : point.x;
            // Noise moves the edge itself, not the opacity. Only bands and spots use the width
            // passed here, so a taper leaves lines, patches and plain shapes unchanged.
            const float outside = outline(point, taper ? (*taper)[i] : 1.0f) + glm::dot(roughness, m_roughness[i]);
            // With soft 0.011, the cover is full at -0.011, half at 0 and nothing from 0.011
            // outwards.
            return 1.0f - glm::smoothstep(-soft, soft, outside);
        };
    }

    Layer coverage(m_texels.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Texels already ruled out skip the shape, which can mean a search through every spot or a
        // look into the distance field.
        coverage[i] = allowed[i] > 0.0f ? allowed[i] * cover(i) : 0.0f;
    }
    return coverage;
}

CoatPainter::Outline CoatPainter::OutlineOf(const DataNode& stroke) const {
    // The first key found decides the outline, and a stroke with none of them is read as a
    // primitive.
    if (stroke.Find("line")) {
        return LineOutline(stroke);
    }
    if (const DataNode& bands = stroke["bands"]; !bands.IsNull()) {
        // Bands bend rather than swell, so the noise shifts where they lie.
        return [outline = BandsOutline(bands)](Vec3 point, float width) {
            return outline(point + Noise::Smooth(point * 3.2f, 3) * 0.035f, width);
        };
    }
    if (const DataNode& spots = stroke["spots"]; !spots.IsNull()) {
        return SpotsOutline(spots, Scatter(spots.Require("every").AsFloat()));
    }
    if (const DataNode& patches = stroke["patches"]; !patches.IsNull()) {
        return PatchesOutline(patches);
    }
    return [shape = Primitive::Read(stroke)](Vec3 point, float) { return shape.Distance(point); };
}

std::vector<Vec3> CoatPainter::Scatter(float spacing) const {
    // A stride with no factor in common with the count visits the texels in a scrambled, repeatable order.
    constexpr std::size_t STRIDE = 1'000'003;
    constexpr std::size_t TRIES = 20'000;
    std::vector<Vec3> centres;
    for (std::size_t attempt = 0; attempt < TRIES; ++attempt) {
        // The stride is a prime larger than the number of texels in the atlas, so it shares no
        // factor with the count. Texels come in a fixed order, so the same recipe gives the same
        // spots.
        const Vec3 point = m_texels[attempt * STRIDE % m_texels.size()].Point;
        const bool crowded =
            std::ranges::any_of(centres, [&](Vec3 other) { return glm::distance(point, other) < spacing; });
        // PointAt returns a point off the skin when its ray finds no exit, and such texels must
        // not become centres. Those accepted are at least `spacing` apart.
        if (!crowded && std::abs(m_atlas.Figure().Field().Distance(point)) < 0.01f) {
            centres.push_back(point);
        }
    }
    return centres;
}

}  // namespace Bake
