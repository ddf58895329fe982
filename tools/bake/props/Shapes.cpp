/*
 * Builds the patches of one shape from the first shape key that its recipe holds. Box and slab
 * make a rim in XY that Extrude pulls along Z, while lathe, cylinder and ring make a profile that
 * Turn sweeps about Y. Ball and sheet are formulas over the unit square, and a tube carries rings
 * along a path. Nearly all surfaces end in Patch::Grid, so vertices must come row by row, and a
 * closed surface repeats its first column at the seam to let the chart run from 0 to 1. Winding is
 * left to Patch::Orient, but normals must already point outward.
 */
#include "bake/props/Shapes.h"

#include <functional>

#include "bake/geometry/Recipe.h"
#include "bake/props/Contours.h"

namespace Bake::Shapes {
namespace {

using Contours::Corner;
using Contours::Direction;
using Contours::Line;
using Patches = std::vector<Patch>;

/// An outline pushes a surface out along its normals, and would split open at a truly sharp edge.
constexpr float LeastBevel = 0.015f;

// Counts become divisors and grid sizes, so 0 and below are refused. The fallback is not checked.
int CountOr(const DataNode& value, int fallback) {
    if (value.IsNull()) return fallback;
    if (value.AsInt() < 1) value.Fail("expected at least 1");
    return value.AsInt();
}

/// Enough for a circle to look round from across the room.
int SidesFor(const DataNode& recipe, float radius) {
    // Always even unless the recipe sets it: a radius of 1 gives 2 * 7 = 14 sides. The clamp keeps
    // the result between 6 and 40.
    return CountOr(recipe["sides"], 2 * std::clamp(Maths::RoundToInt(2 + 5 * std::sqrt(radius)), 3, 20));
}

// The number of facets in a quarter turn; 0 leaves a hard edge.
int BevelSteps(float radius) {
    return radius <= 0 ? 0 : radius < 0.2f ? 1 : radius < 0.55f ? 2 : 3;
}

Line ReadLine(const DataNode& points) {
    Line line;
    for (const DataNode& point : points.Items()) {
        // An edge of no length has no direction to take a normal from. Only neighbours are
        // compared, so a line may come back to an earlier point.
        if (!line.empty() && line.back() == point.AsVec2()) point.Fail("a point is given twice");
        line.push_back(point.AsVec2());
    }
    if (line.size() < 2) points.Fail("expected a list of points");
    return line;
}

/// A list of numbers as a curve from 0 to 1.
float Along(const DataNode& values, float t, float fallback) {
    if (values.IsNull()) return fallback;
    const auto items = OneOrMany(values);
    const float place = Maths::Clamp01(t) * static_cast<float>(items.size() - 1);
    const auto low = static_cast<size_t>(place);
    return glm::mix(items[low].AsFloat(), items[std::min(low + 1, items.size() - 1)].AsFloat(), place - low);
}

/// The surface that `place` gives over the unit square, facing whoever sees u run right and v up.
Patch Parametric(int columns, int rows, const std::function<Vec3(float u, float v)>& place) {
    // Normals come from the difference between points on either side. At a pole all u meet in one
    // point and that difference vanishes, so the normal is taken slightly nearer the middle, while
    // the position stays exact. As a result, `place` must accept u from -0.004 to 1.004.
    constexpr float Nudge = 0.004f;
    std::vector<Patch::Vertex> vertices;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / columns, v = static_cast<float>(row) / rows;
            const float offPole = std::clamp(v, 2 * Nudge, 1 - 2 * Nudge);
            const Vec3 right = place(u + Nudge, offPole) - place(u - Nudge, offPole);
            const Vec3 up = place(u, offPole + Nudge) - place(u, offPole - Nudge);
            vertices.push_back({place(u, v), glm::normalize(glm::cross(up, right))});
        }
    }
    return Patch::Grid(std::move(vertices), columns + 1);
}

// Flat, so the chart is simply the position within the loop's bounding box, and texels outside the
// loop stay uncovered. Both ends of a solid get the same index order, so one of them is wound
// against its normal until it is oriented.
Patch Cap(const Line& loop, float z) {
    Vec2 min = loop.front(), max = min;
    for (const Vec2& point : loop) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    Patch cap{.Indices = Contours::Fill(loop), .Size = glm::max(max - min, Vec2(1e-4f))};
    for (const Vec2& point : loop)
        cap.Vertices.push_back({{point, z}, {0, 0, z < 0 ? -1 : 1}, (point - min) / cap.Size});
    return cap;
}

/// A rim pulled along Z, with rounded edges.
Patches Extrude(std::vector<Corner> rim, float depth, float bevel) {
    // The bevel is cut into the given size, not added to it. Callers must keep it within half the
    // depth, or the front and back bevels would cross.
    Line face;
    for (const Corner& corner : rim) {
        const Vec2 inset = corner.Position - corner.Mitre * bevel;
        // On a rounded corner whose radius equals the bevel, the inset points all fall on the
        // arc's centre. They are merged here, so a rounded box has a face of just four points.
        if (face.empty() || glm::distance(face.back(), inset) > 1e-4f) face.push_back(inset);
    }

    // Closes the ring for the grid. The face is gathered first, as it must not hold its first
    // point twice.
    rim.push_back(rim.front());
    const int steps = BevelSteps(bevel);
    std::vector<Patch::Vertex> vertices;
    const auto addRing = [&](float side, int step) {
        // The tilt goes from the side wall at 0 degrees to the face at 90. With a depth of 1 and a
        // bevel of 0.2, the first ring lies on the full rim at 0.3 from the middle, and the last
        // is 0.2 further in at 0.5.
        const Vec2 tilt = Direction(steps == 0 ? 0 : 90.0f * step / steps);
        for (const Corner& corner : rim) {
            vertices.push_back(
                {{corner.Position - corner.Mitre * bevel * (1 - tilt.x), side * (depth / 2 - bevel * (1 - tilt.y))},
                 {corner.Normal * tilt.x, side * tilt.y}});
        }
    };
    // From one face down its bevel to the wall, then up the other bevel. The two rings of step 0
    // meet in the middle, and the grid joins them into the wall.
    for (int step = steps; step >= 0; --step) addRing(-1, step);
    for (int step = 0; step <= steps; ++step) addRing(1, step);
    return {Patch::Grid(std::move(vertices), static_cast<int>(rim.size())), Cap(face, -depth / 2),
            Cap(face, depth / 2)};
}

/// A profile of radii and heights, from the bottom up, turned about Y. Its seam is at the back.
Patches Turn(const std::vector<Corner>& profile, const DataNode& recipe) {
    float widest = 0;
    for (const Corner& corner : profile) widest = std::max(widest, corner.Position.x);
    const float arc = Or(recipe["arc"], 360.0f);
    const int sides = SidesFor(recipe, widest);

    std::vector<Patch::Vertex> vertices;
    for (const auto& [position, normal, mitre] : profile) {
        for (int side = 0; side <= sides; ++side) {
            // The arc is centred on -90 degrees, which is the front at -Z. An arc of 180 runs from
            // -180 to 0 and leaves the back open.
            const Vec2 out = Direction(-90 + arc * (static_cast<float>(side) / sides - 0.5f));
            vertices.push_back(
                {{out.x * position.x, position.y, out.y * position.x}, {out.x * normal.x, normal.y, out.y * normal.x}});
        }
    }
    return {Patch::Grid(std::move(vertices), sides + 1)};
}

Patches Box(const DataNode& measures, const DataNode& recipe) {
    const Vec3 size = measures.AsVec3();
    // More than half the smallest side would push the corner arcs past each other.
    const float round = std::min(Or(recipe["round"], 0.1f), std::min({size.x, size.y, size.z}) / 2);
    const Vec2 half = Vec2(size) * 0.5f;
    if (round <= 0) {
        return Extrude(Contours::Corners({-half, {half.x, -half.y}, half, {-half.x, half.y}}, true), size.z, 0);
    }
    const int steps = BevelSteps(round);
    std::vector<Corner> rim;
    for (const float start : {-90.0f, 0.0f, 90.0f, 180.0f}) {
        // The sign of the diagonal picks the quadrant. For a box 2 wide and 1 high with a round of
        // 0.1, the first centre is (0.9, -0.4).
        const Vec2 centre = glm::sign(Direction(start + 45)) * (half - round);
        for (int step = 0; step <= steps; ++step) {
            const Vec2 normal = Direction(start + 90.0f * step / steps);
            // On an arc the mitre is the normal itself, so an inset by `round` lands on the
            // centre.
            rim.push_back({centre + normal * round, normal, normal});
        }
    }
    return Extrude(rim, size.z, round);
}

// A list gives the points themselves, and `smooth` applies only there. Otherwise `oval` gives the
// full width and height, and `star` puts two points on it for each tip, every second one drawn in
// by `inner`. A star of 5 has 10 points, 36 degrees apart, starting at the top.
Line ReadOutline(const DataNode& outline, const DataNode& recipe) {
    if (outline.IsList()) {
        const Line line = ReadLine(outline);
        return recipe["smooth"].IsNull() ? line : Contours::Smoothed(line, CountOr(recipe["smooth"], 1), true);
    }
    outline.AllowOnly({"oval", "star", "inner"});
    const Vec2 radii = outline.Require("oval").AsVec2() * 0.5f;
    const bool isStar = !outline["star"].IsNull();
    const int count = isStar ? 2 * CountOr(outline["star"], 1) : SidesFor(recipe, std::max(radii.x, radii.y));
    Line line;
    for (int i = 0; i < count; ++i) {
        const float reach = isStar && i % 2 == 1 ? Or(outline["inner"], 0.5f) : 1;
        line.push_back(Direction(90 + 360.0f * i / count) * radii * reach);
    }
    return line;
}

// `corners` rounds the outline as seen from the front, and `round` the edge between face and rim.
// The outline is made anticlockwise first, so a recipe may list its points either way round.
Patches Slab(const DataNode& outline, const DataNode& recipe) {
    const Line line = Contours::Anticlockwise(ReadOutline(outline, recipe));
    const float depth = recipe.Require("depth").AsFloat();
    return Extrude(Contours::Corners(Contours::Rounded(line, Or(recipe["corners"], 0.0f), true), true), depth,
                   std::min(Or(recipe["round"], LeastBevel), depth / 2));
}

Patches Lathe(const DataNode& profile, const DataNode& recipe) {
    const Line line = Contours::Smoothed(ReadLine(profile), CountOr(recipe["smooth"], 1), false);
    return Turn(Contours::Corners(Contours::Rounded(line, Or(recipe["round"], 0.0f), false), false), recipe);
}

// The measures are a radius and a height, unlike a box's full sizes. The profile starts and ends
// on the axis, which closes both ends, and it stands on y = 0 instead of being centred.
Patches Cylinder(const DataNode& measures, const DataNode& recipe) {
    const Vec2 size = measures.AsVec2();
    const Line line{{0, 0}, {size.x, 0}, {Or(recipe["top"], size.x), size.y}, {0, size.y}};
    return Turn(Contours::Corners(Contours::Rounded(line, Or(recipe["round"], 0.0f), false), false), recipe);
}

// The measures are the radius to the middle of the tube and the tube's own radius: 1 and 0.2 reach
// out to 1.2. The profile is a full circle that starts at the bottom and climbs the outer side, so
// it runs bottom up like other profiles.
Patches Ring(const DataNode& measures, const DataNode& recipe) {
    const Vec2 radii = measures.AsVec2();
    const int rings = CountOr(recipe["rings"], radii.y < 0.2f ? 4 : radii.y < 0.5f ? 6 : 10);
    std::vector<Corner> profile;
    for (int i = 0; i <= rings; ++i) {
        const Vec2 normal = Direction(-90 + 360.0f * i / rings);
        profile.push_back({Vec2(radii.x, 0) + normal * radii.y, normal, normal});
    }
    return Turn(profile, recipe);
}

/// Stretched, squared, tapered and bent, a ball is also a cushion, a leaf or a petal.
Patches Ball(const DataNode& measures, const DataNode& recipe) {
    const Vec3 half = measures.AsVec3() * 0.5f;
    const float power = Or(recipe["square"], 2.0f), bend = Or(recipe["bend"], 0.0f);
    const int sides = SidesFor(recipe, std::max(half.x, half.z));
    // Pole to pole is half a turn, so half as many rings as sides keep the facets about square.
    return {Parametric(sides, CountOr(recipe["rings"], std::max(sides / 2, 4)), [&](float u, float v) {
        Vec2 out = Direction(90 + 360 * u);
        // Dividing by this norm moves the circle onto a squarer curve. A power of 2 changes
        // nothing; with 4, a point at 45 degrees moves from 0.71 to 0.84 on both axes.
        out /= std::pow(std::pow(std::abs(out.x), power) + std::pow(std::abs(out.y), power), 1 / power);
        const Vec2 meridian = Direction(180 * v - 90);
        const float height = meridian.y * 0.5f + 0.5f;
        out *= meridian.x * Along(recipe["widths"], height, 1);
        // The bend grows with the square of the height: the bottom stays put, the middle moves a
        // quarter of the way towards -Z and the top all of it.
        return Vec3(out.x, meridian.y, out.y) * half - Vec3(0, 0, bend * height * height);
    })};
}

Patches Sheet(const DataNode& measures, const DataNode& recipe) {
    const Vec2 size = measures.AsVec2(), pleats = Or(recipe["pleats"], Vec2(0));
    // Four columns to a pleat catch the wave at its crest, middle, trough and middle. Without
    // pleats one column is enough.
    const int columns = std::max(Maths::RoundToInt(pleats.x * 4), 1);
    // One row for each gap between the widths, so the rows fall exactly on the listed values.
    const int rows = std::max(static_cast<int>(recipe["widths"].Items().size()) - 1, 1);
    return {Parametric(columns, rows, [&](float u, float v) {
        // It is gathered towards its left edge.
        const float x = u * Along(recipe["widths"], v, 1) - 0.5f;
        // The left edge stays at -0.5 of the width at every height: a width of 0.6 puts the right
        // edge at 0.1. The pleat follows u, not x, so gathering squeezes the pleats without losing
        // any.
        return Vec3(x * size.x, (v - 0.5f) * size.y, Direction(360 * pleats.x * u).x * pleats.y);
    })};
}

Patches Tube(const DataNode& points, const DataNode& recipe) {
    std::vector<Vec3> path;
    for (const DataNode& point : points.Items()) path.push_back(point.AsVec3());
    if (path.size() < 2) points.Fail("expected a list of points");
    path = Contours::Smoothed(path, CountOr(recipe["smooth"], 1), false);

    const DataNode& radii = recipe.Require("radius");
    // The radius half-way along sets the sides for the whole tube, since each row of a grid needs
    // the same number. The 0.7 allows a tube fewer sides than a turned shape.
    const int sides = SidesFor(recipe, Along(radii, 0.5f, 0) * 0.7f), last = static_cast<int>(path.size()) - 1;
    std::vector<Patch::Vertex> vertices;
    // Tilted a little off Z, because a path straight along Z would leave nothing of it once the
    // part along the path is taken away.
    Vec3 right{0.02f, 0.01f, 1};
    for (int i = 0; i <= last; ++i) {
        const Vec3 ahead = glm::normalize(path[std::min(i + 1, last)] - path[std::max(i - 1, 0)]);
        // Each ring starts from the direction of the one before, only straightened against the new
        // heading, so the tube does not twist as it bends.
        right = glm::normalize(right - ahead * glm::dot(right, ahead));
        const float radius = Along(radii, static_cast<float>(i) / last, 0);
        const auto addRing = [&](float degreesAhead) {
            // At 0 degrees the ring goes round the path; at -90 or 90 it shrinks to a point one
            // radius behind or ahead. A path from 0 to 2 with a radius of 0.3 thus spans -0.3 to
            // 2.3.
            const Vec2 tilt = Direction(degreesAhead);
            for (int side = 0; side <= sides; ++side) {
                const Vec2 out = Direction(360.0f * side / sides) * tilt.x;
                const Vec3 normal = right * out.x + glm::cross(ahead, right) * out.y + ahead * tilt.y;
                vertices.push_back({path[i] + normal * radius, normal});
            }
        };
        // The ends are domes, with a ring half-way up where that would show.
        const bool isThick = radius > 0.25f;
        if (i == 0) addRing(-90);
        if (i == 0 && isThick) addRing(-45);
        addRing(0);
        if (i == last && isThick) addRing(45);
        if (i == last) addRing(90);
    }
    return {Patch::Grid(std::move(vertices), sides + 1)};
}

using Builder = Patches (*)(const DataNode& measures, const DataNode& recipe);

// The order matters when a recipe holds several of these keys: Build takes the first one listed
// here.
constexpr std::pair<std::string_view, Builder> Builders[] = {{"box", Box},   {"slab", Slab},         {"lathe", Lathe},
                                                             {"ring", Ring}, {"cylinder", Cylinder}, {"ball", Ball},
                                                             {"tube", Tube}, {"sheet", Sheet}};

// The options that the builders read from the recipe itself. A new one belongs here too, or IsKey
// will not know it. An outline's `oval`, `star` and `inner` sit one level deeper and are checked
// in ReadOutline.
constexpr std::string_view Measures[] = {"round", "corners", "smooth", "sides", "rings",  "arc",   "depth",
                                         "top",   "square",  "widths", "bend",  "pleats", "radius"};

}  // namespace

bool IsKey(std::string_view key) {
    return std::ranges::count(Measures, key) > 0 ||
           std::ranges::any_of(Builders, [&](const auto& builder) { return builder.first == key; });
}

std::vector<Patch> Build(const DataNode& recipe) {
    for (const auto& [key, build] : Builders) {
        const DataNode* measures = recipe.Find(key);
        if (!measures) continue;
        Patches patches = build(*measures, recipe);
        for (Patch& patch : patches) {
            // Must happen before the patch is transformed, as Patch::Transform moves only the
            // position and paint looks itself up by this one.
            for (Patch::Vertex& vertex : patch.Vertices) vertex.Local = vertex.Position;
        }
        return patches;
    }
    recipe.Fail("expected a box, slab, lathe, ring, cylinder, ball, tube or sheet, or a list of shapes");
}

}  // namespace Bake::Shapes
