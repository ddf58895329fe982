/*
 * Builds a triangle mesh from a distance function and offers ways to refine and query it. Mesher
 * samples the function on a grid, places a point in each crossed cell and joins the points around
 * every cut edge, with the triangles facing outwards. The other methods rely on that consistent
 * winding: flipping finds the triangle across an edge by looking for the edge reversed, and the
 * neighbours and normals follow the same order of corners.
 */
#include "bake/geometry/Surface.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <map>
#include <numbers>

namespace Bake {
namespace {

using Cell = glm::ivec3;

/// Surface nets: one point in every cell that the surface crosses, and a quad around every grid edge that it cuts.
class Mesher {
public:
    // Rounds the grid up to whole blocks, so SampleBlock stays within it: a side of 1 with cells
    // of 0.1 needs 3 blocks, or 12 samples.
    Mesher(Vec3 min, Vec3 max, float cell)
        : m_origin(min),
          m_cell(cell),
          m_size(Cell(glm::ceil((max - min) / (cell * BLOCK))) * BLOCK),
          m_values(static_cast<std::size_t>(m_size.x) * m_size.y * m_size.z),
          m_pointOfCell(m_values.size()) {}

    Surface Run(const std::function<float(Vec3)>& distance) {
        // The three passes depend on each other in this order: signs decide which cells get
        // points, and those points are what gets joined.
        ForEach(m_size / BLOCK, [&](Cell block) { SampleBlock(block * BLOCK, distance); });
        ForEach(m_size - 1, [&](Cell cell) { PlacePoint(cell); });
        // Starts one in from the border and stops one short, because joining reads the cells
        // before a corner and the sample after it. A surface that touches the border would be left
        // open.
        ForEach(m_size - 2, [&](Cell cell) { JoinAround(cell + 1); });
        // Moves the result out, so a Mesher can run only once.
        return std::move(m_surface);
    }

private:
    static constexpr int BLOCK = 4;

    static void ForEach(Cell size, const auto& visit) {
        for (int z = 0; z < size.z; ++z) {
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    visit(Cell(x, y, z));
                }
            }
        }
    }

    static Cell Step(int axis) { return {axis % 3 == 0, axis % 3 == 1, axis % 3 == 2}; }
    std::size_t Index(Cell at) const { return (static_cast<std::size_t>(at.z) * m_size.y + at.y) * m_size.x + at.x; }
    Vec3 Position(Vec3 at) const { return m_origin + at * m_cell; }

    void SampleBlock(Cell corner, const std::function<float(Vec3)>& distance) {
        const float middle = distance(Position(Vec3(corner) + (BLOCK - 1) * 0.5f));
        // The limit is 5 cells, while the block's farthest sample is about 2.6 from its middle.
        // Beyond it all 64 samples share the middle's sign, and one call replaces them.
        const bool farFromSurface = std::abs(middle) > m_cell * BLOCK * 1.25f;
        ForEach(Cell(BLOCK), [&](Cell offset) {
            m_values[Index(corner + offset)] = farFromSurface ? middle : distance(Position(corner + offset));
        });
    }

    void PlacePoint(Cell cell) {
        int inside = 0;
        ForEach(Cell(2), [&](Cell corner) { inside += m_values[Index(cell + corner)] < 0.0f; });
        // All corners on one side means that nothing crosses the cell. Otherwise at least one edge
        // is cut, so the division by `crossings` is sound.
        if (inside == 0 || inside == 8) {
            return;
        }
        Vec3 sum(0.0f);
        float crossings = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            // Leaves out the far side along the axis, which gives the four edges that run that
            // way.
            ForEach(Cell(2) - Step(axis), [&](Cell corner) {
                const float from = m_values[Index(cell + corner)];
                const float to = m_values[Index(cell + corner + Step(axis))];
                if ((from < 0.0f) != (to < 0.0f)) {
                    // Finds the zero by interpolation: -0.25 to 0.75 crosses a quarter of the way
                    // along. The signs differ, so the divisor is not zero.
                    sum += Vec3(cell + corner) + Vec3(Step(axis)) * (from / (from - to));
                    crossings += 1.0f;
                }
            });
        }
        m_pointOfCell[Index(cell)] = static_cast<std::uint32_t>(m_surface.Points.size());
        m_surface.Points.push_back(Position(sum / crossings));
    }

    void JoinAround(Cell corner) {
        const bool inside = m_values[Index(corner)] < 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            if (inside == (m_values[Index(corner + Step(axis))] < 0.0f)) {
                continue;
            }
            // Swapping the two directions reverses the winding, so the quad faces outwards
            // whichever end of the edge is inside.
            const Cell u = Step(axis + (inside ? 1 : 2));
            const Cell v = Step(axis + (inside ? 2 : 1));
            // Two triangles that share a diagonal. All four cells contain the cut edge, so each
            // has been given a point.
            for (const Cell& cell : {corner - u - v, corner - v, corner, corner - u - v, corner, corner - u}) {
                m_surface.Indices.push_back(m_pointOfCell[Index(cell)]);
            }
        }
    }

    Vec3 m_origin;
    float m_cell;
    Cell m_size;
    // Sized from `m_size`, as `m_pointOfCell` is from this, so the declaration order of these
    // members matters.
    std::vector<float> m_values;
    std::vector<std::uint32_t> m_pointOfCell;
    Surface m_surface;
};

float AngleAt(Vec3 corner, Vec3 a, Vec3 b) {
    // Needs no unit vectors and stays accurate for angles near 0 and half a turn, where an
    // arccosine would not.
    return std::atan2(glm::length(glm::cross(a - corner, b - corner)), glm::dot(a - corner, b - corner));
}

/// Whether the triangles (a, b, c) and (b, a, d) are better joined from c to d.
bool IsBetterFlipped(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // Flips only when the angles facing the shared edge exceed half a turn by 2 percent: 100 and
    // 90 degrees do, 90 and 92 do not. The margin stops near ties from flipping back and forth.
    if (AngleAt(c, a, b) + AngleAt(d, a, b) < std::numbers::pi_v<float> * 1.02f) {
        return false;
    }
    const Vec3 first = glm::normalize(glm::cross(d - a, c - a));
    const Vec3 second = glm::normalize(glm::cross(c - b, d - b));
    // The two new triangles must face within about 37 degrees of each other, which rules out folds
    // and flips across sharp creases.
    return glm::dot(first, second) > 0.8f;
}

}  // namespace

Surface Surface::FromDistance(const std::function<float(Vec3)>& distance, Vec3 min, Vec3 max, float cell) {
    // The two extra cells on each side keep the surface clear of the border, where no quads are
    // made.
    return Mesher(min - cell * 2.0f, max + cell * 2.0f, cell).Run(distance);
}

Surface Surface::Simplified(int triangles, const std::function<Vec3(Vec3)>& magnify) const {
    if (Indices.empty()) {
        return {};
    }
    // Only the simplifier sees the magnified points. Regions that `magnify` enlarges seem to have
    // larger errors and so keep more triangles, while the result uses the real positions.
    std::vector<Vec3> measured = Points;
    if (magnify) {
        std::ranges::transform(Points, measured.begin(), magnify);
    }
    Surface result{Points, Indices};
    // The output starts as a full copy because the simplifier needs room for all the indices. It
    // returns how many it kept, which can exceed the target.
    result.Indices.resize(meshopt_simplify(result.Indices.data(), Indices.data(), Indices.size(), &measured[0].x,
                                           measured.size(), sizeof(Vec3), static_cast<std::size_t>(triangles) * 3, 1.0f,
                                           0, nullptr));
    // Renumbers the points in order of use and drops those that no triangle needs any more.
    result.Points.resize(meshopt_optimizeVertexFetch(result.Points.data(), result.Indices.data(), result.Indices.size(),
                                                     Points.data(), Points.size(), sizeof(Vec3)));
    return result;
}

void Surface::FlipThinTriangles() {
    // Steps to the next corner of the same triangle, wrapping round: 3, 4, 5, then 3 again.
    const auto next = [](std::size_t corner) { return corner - corner % 3 + (corner + 1) % 3; };
    for (int pass = 0; pass < 6; ++pass) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> cornerOfEdge;
        for (std::size_t corner = 0; corner < Indices.size(); ++corner) {
            cornerOfEdge[{Indices[corner], Indices[next(corner)]}] = corner;
        }
        std::vector<bool> changed(Indices.size() / 3);
        for (std::size_t corner = 0; corner < Indices.size(); ++corner) {
            const std::uint32_t a = Indices[corner];
            const std::uint32_t b = Indices[next(corner)];
            const auto twin = cornerOfEdge.find({b, a});
            // A border edge has no twin. A triangle changes once a pass at most, because the map
            // still describes its old corners.
            if (twin == cornerOfEdge.end() || changed[corner / 3] || changed[twin->second / 3]) {
                continue;
            }
            const std::uint32_t c = Indices[next(next(corner))];
            const std::uint32_t d = Indices[next(next(twin->second))];
            // If c and d are already joined, flipping would create a second edge between them.
            if (cornerOfEdge.contains({c, d}) || !IsBetterFlipped(Points[a], Points[b], Points[c], Points[d])) {
                continue;
            }
            // Turns (a, b, c) into (a, d, c) and (b, a, d) into (b, c, d), which keeps the
            // winding.
            Indices[next(corner)] = d;
            Indices[next(twin->second)] = c;
            changed[corner / 3] = changed[twin->second / 3] = true;
            // Records the new edge for the test above. Its triangle is marked as changed, so the
            // stored corner is not used for a flip in this pass.
            cornerOfEdge[{c, d}] = cornerOfEdge[{d, c}] = corner;
        }
    }
}

std::vector<std::vector<std::uint32_t>> Surface::Neighbours() const {
    std::vector<std::vector<std::uint32_t>> neighbours(Points.size());
    for (std::size_t triangle = 0; triangle < Indices.size(); triangle += 3) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            // Adds only the next corner; the opposite direction comes from the triangle across the
            // edge. On a closed surface every neighbour is thus listed once.
            neighbours[Indices[triangle + corner]].push_back(Indices[triangle + (corner + 1) % 3]);
        }
    }
    return neighbours;
}

std::vector<Vec3> Surface::Normals() const {
    std::vector<Vec3> normals(Points.size(), Vec3(0.0f));
    for (std::size_t i = 0; i < Indices.size(); i += 3) {
        const Vec3 a = Points[Indices[i]];
        // The length is twice the triangle's area, so larger triangles weigh more in the sum.
        const Vec3 area = glm::cross(Points[Indices[i + 1]] - a, Points[Indices[i + 2]] - a);
        for (std::size_t corner = 0; corner < 3; ++corner) {
            normals[Indices[i + corner]] += area;
        }
    }
    for (Vec3& normal : normals) {
        // Points without triangles, or whose triangles cancel out, cannot be normalised and get
        // the up direction.
        normal = glm::dot(normal, normal) > 1e-30f ? glm::normalize(normal) : Maths::Up;
    }
    return normals;
}

}  // namespace Bake
