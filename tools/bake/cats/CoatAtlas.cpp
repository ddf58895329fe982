/*
 * Lays out the charts in a square atlas and converts between skin points and texels. The
 * constructor reads the charts, sorts them and packs them at the highest density that fits, and
 * everything else relies on the corners and sizes this leaves behind. PointAt goes from a chart to
 * the skin by casting a ray through the figure's distance field. Place goes the other way, then
 * calls PointAt to measure how far off the result is. The last rows are kept free for the
 * swatches.
 */
#include "bake/cats/CoatAtlas.h"

#include "bake/geometry/Recipe.h"

#include <algorithm>

namespace Bake {
namespace {

constexpr int SWATCH_SIZE = 16;
constexpr float UNUSABLE = 100.0f;

Vec3 SafeNormalize(Vec3 vector) {
    const float length = glm::length(vector);
    // A point on a chart's centre line has no sideways direction, and dividing by its zero length
    // would give NaN.
    return length > 1e-7f ? vector / length : Vec3(0.0f);
}

}  // namespace

CoatAtlas::CoatAtlas(const CatFigure& plain, const DataNode& charts) : m_figure(&plain) {
    for (const DataNode& entry : charts.Items()) {
        AddCharts(entry);
    }
    // Tall charts go first, as TryPack expects. The further keys separate charts of equal height,
    // such as mirrored pairs, since this sort does not keep the order of equals.
    std::ranges::sort(m_charts, std::greater{}, [](const Chart& chart) {
        return std::tuple(chart.HalfExtent.y * chart.Detail, chart.Centre.x, chart.Facing.x, chart.Facing.z);
    });
    // Tries 256 texels per unit, then 255 and so on. The first density that fits is the sharpest
    // of these steps.
    for (float texelsPerUnit = SIZE / 2.0f; !TryPack(texelsPerUnit); texelsPerUnit -= 1.0f) {
        if (texelsPerUnit < 8.0f) {
            charts.Fail("the charts do not fit into the atlas");
        }
    }
}

void CoatAtlas::AddCharts(const DataNode& entry) {
    entry.AllowOnly({"from", "to", "radius", "facing", "span", "flat", "detail", "prefer", "head", "pair"});
    const Vec3 origin = Or(entry["head"], false) ? m_figure->Rig().HeadOrigin() : Vec3(0.0f);
    for (const float side : Or(entry["pair"], false) ? std::vector{-1.0f, 1.0f} : std::vector{1.0f}) {
        const Vec3 from = OnSide(entry.Require("from").AsVec3(), side) + origin;
        const Vec3 to = OnSide(entry.Require("to").AsVec3(), side) + origin;
        Chart chart;
        chart.Centre = (from + to) * 0.5f;
        chart.Along = glm::normalize(to - from);
        chart.Across = glm::normalize(glm::cross(OnSide(entry.Require("facing").AsVec3(), side), chart.Along));
        // Drops the part of the recipe's facing that runs along the chart, leaving three
        // perpendicular axes. Along (0, 0, 1) with facing (0, 1, 1) gives (0, 1, 0). The facing
        // must not be parallel to the line.
        chart.Facing = glm::cross(chart.Along, chart.Across);
        chart.HalfLength = glm::distance(from, to) * 0.5f;
        chart.Radius = entry.Require("radius").AsFloat();
        chart.Flat = Or(entry["flat"], false);
        chart.Preference = Or(entry["prefer"], 0.0f);
        chart.Detail = Or(entry["detail"], 1.0f);
        // A round chart is measured in arc length, with the span counted to each side of the
        // facing: radius 0.5 and span 90 reach about 0.785.
        const float reach = chart.Flat ? chart.Radius : chart.Radius * glm::radians(entry.Require("span").AsFloat());
        chart.HalfExtent = Vec2(chart.HalfLength + reach, reach);
        m_charts.push_back(chart);
    }
}

bool CoatAtlas::TryPack(float texelsPerUnit) {
    // The height reached in each column. Every chart, tallest first, drops into the lowest place that is wide enough.
    std::array<int, SIZE> skyline{};
    for (Chart& chart : m_charts) {
        chart.Size = glm::ivec2(glm::ceil(chart.HalfExtent * 2.0f * chart.Detail * texelsPerUnit));
        chart.Corner = {0, SIZE};
        for (int x = 0; x + chart.Size.x <= SIZE; ++x) {
            // A chart rests on the highest column beneath it. The strict comparison below keeps
            // the leftmost of equal places, and a chart wider than the atlas keeps the corner at
            // SIZE and fails.
            const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + chart.Size.x);
            if (y < chart.Corner.y) {
                chart.Corner = {x, y};
            }
        }
        if (chart.Corner.y + chart.Size.y > SIZE - SWATCH_SIZE) {
            return false;
        }
        std::fill_n(skyline.begin() + chart.Corner.x, chart.Size.x, chart.Corner.y + chart.Size.y);
    }
    return true;
}

Vec3 CoatAtlas::PointAt(const Chart& chart, Vec2 onChart) const {
    const DistanceField& field = m_figure->Field();
    if (chart.Flat) {
        const Vec3 onPlane = chart.Centre + chart.Along * onChart.x + chart.Across * onChart.y;
        return field.Entry(onPlane + chart.Facing * chart.Radius, -chart.Facing, chart.Radius * 2.0f);
    }
    const float along = std::clamp(onChart.x, -chart.HalfLength, chart.HalfLength);
    const Vec3 origin = chart.Centre + chart.Along * along;
    const Vec3 aside = chart.Along * (onChart.x - along) + chart.Across * onChart.y;
    const float angle = glm::length(aside) / chart.Radius;
    // The distance from the segment becomes an angle, turning the ray from the facing towards that
    // side. With radius 0.5, 0.785 across the chart is a quarter turn. Beyond the segment's ends
    // the same rule forms rounded caps.
    const Vec3 direction = chart.Facing * std::cos(angle) + SafeNormalize(aside) * std::sin(angle);
    const float limit = chart.Radius * 2.5f;
    return field.Exit(origin, direction, limit).value_or(origin + direction * limit);
}

CoatAtlas::Placement CoatAtlas::Place(const Chart& chart, Vec3 point, Vec3 normal) const {
    const Vec3 offset = point - chart.Centre;
    Vec2 onChart(glm::dot(offset, chart.Along), glm::dot(offset, chart.Across));
    Vec3 view = chart.Facing;
    float angle = 0.0f;
    if (!chart.Flat) {
        const float along = std::clamp(onChart.x, -chart.HalfLength, chart.HalfLength);
        view = SafeNormalize(offset - chart.Along * along);
        angle = std::acos(std::clamp(glm::dot(view, chart.Facing), -1.0f, 1.0f));
        // Undoes the turn made in PointAt: the angle times the radius is again the distance on the
        // chart.
        const Vec3 aside = SafeNormalize(view - chart.Facing * glm::dot(view, chart.Facing)) * angle * chart.Radius;
        onChart = Vec2(along + glm::dot(aside, chart.Along), glm::dot(aside, chart.Across));
    }

    // Filtering must not reach a neighbour, so the outermost texels are never looked up.
    const Vec2 size(chart.Size);
    const Vec2 wanted = (onChart / chart.HalfExtent * 0.5f + 0.5f) * size;
    const Vec2 texel = glm::clamp(wanted, Vec2(1.5f), size - 1.5f);
    Placement placement{(Vec2(chart.Corner) + texel) / static_cast<float>(SIZE), UNUSABLE};
    if (glm::length(offset) < chart.HalfLength + chart.Radius * 3.0f) {
        // Uses the clamped texel, so a point beyond the chart's edge pays for its distance from
        // the skin shown there. Points too far away skip the ray and stay UNUSABLE.
        const Vec3 shown = PointAt(chart, (texel / size * 2.0f - 1.0f) * chart.HalfExtent);
        const float slant = 1.0f - glm::dot(normal, view);
        placement.Cost = glm::distance(shown, point) * 40.0f + slant * slant * 2.0f + angle * 0.25f - chart.Preference;
    }
    return placement;
}

std::vector<CoatAtlas::Placement> CoatAtlas::Place(Vec3 point) const {
    const Vec3 normal = m_figure->Field().Normal(point);
    std::vector<Placement> placements;
    for (const Chart& chart : m_charts) {
        // Placements follow the order of m_charts, so the same index means the same chart for
        // every point.
        placements.push_back(Place(chart, point, normal));
    }
    return placements;
}

std::vector<CoatAtlas::Texel> CoatAtlas::Texels() const {
    std::vector<Texel> texels;
    for (const Chart& chart : m_charts) {
        for (int y = 0; y < chart.Size.y; ++y) {
            for (int x = 0; x < chart.Size.x; ++x) {
                const Vec2 share = (Vec2(x, y) + 0.5f) / Vec2(chart.Size);
                const Vec3 point = PointAt(chart, (share * 2.0f - 1.0f) * chart.HalfExtent);
                texels.push_back(
                    {(chart.Corner.y + y) * SIZE + chart.Corner.x + x, point, m_figure->Field().Normal(point)});
            }
        }
    }
    return texels;
}

Vec2 CoatAtlas::UvOf(Swatch swatch) {
    // The middle of the patch, 8 texels from its edges. Nose is 1, which gives (24, 504) / 512.
    return Vec2((static_cast<float>(swatch) + 0.5f) * SWATCH_SIZE, SIZE - SWATCH_SIZE * 0.5f) /
           static_cast<float>(SIZE);
}

std::vector<int> CoatAtlas::TexelsOf(Swatch swatch) {
    std::vector<int> texels;
    for (int y = SIZE - SWATCH_SIZE; y < SIZE; ++y) {
        for (int x = 0; x < SWATCH_SIZE; ++x) {
            texels.push_back(y * SIZE + static_cast<int>(swatch) * SWATCH_SIZE + x);
        }
    }
    return texels;
}

}  // namespace Bake
