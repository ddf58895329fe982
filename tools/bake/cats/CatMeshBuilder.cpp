/*
 * Makes a breed's meshes from a dense skin that is extracted once and simplified for each body.
 * Every vertex is placed on the adult; the kitten, the pose correctives and the blinks are stored
 * as differences in blend shapes. To find its coat, a point is followed to the atlas's own figure,
 * and one chart is chosen for each triangle of skin or for a whole patch of the face. `Assembly`
 * collects the result and converts lengths, so everything outside it works in head widths. The
 * atlas and both figures are held by reference and must outlive the builder.
 */
#include "bake/cats/CatMeshBuilder.h"

#include "bake/cats/PoseCorrective.h"

#include <algorithm>
#include <map>

namespace Bake {
namespace {

constexpr float CELL = 0.018f;

constexpr int BODY = 0;
constexpr int KITTEN = 1;
// Entry i is the blend shape for pose i of `CorrectedPoses`; 1 is left out because the kitten has
// it. These numbers and the blink offsets below are positions in `BODY_SHAPES` and must change
// along with it.
constexpr int CORRECTIVES[] = {0, 2, 3};
constexpr int FIRST_ADULT_BLINK = 4;
constexpr int FIRST_KITTEN_BLINK = 8;
const std::vector<std::string> BODY_SHAPES = {"Sitting",
                                              "Kitten",
                                              "Loafing",
                                              "LyingBack",
                                              "LeftLowerBlink",
                                              "LeftUpperBlink",
                                              "RightLowerBlink",
                                              "RightUpperBlink",
                                              "KittenLeftLowerBlink",
                                              "KittenLeftUpperBlink",
                                              "KittenRightLowerBlink",
                                              "KittenRightUpperBlink"};

using Placements = std::vector<CoatAtlas::Placement>;

/// The chart that shows all these points best.
std::size_t BestChart(const std::vector<const Placements*>& points) {
    // Costs are summed per chart, so all placements must list the charts in the same order. An
    // empty list throws here, and a tie goes to the lower chart.
    std::vector<float> costs(points.at(0)->size());
    for (const Placements* placements : points) {
        for (std::size_t chart = 0; chart < costs.size(); ++chart) {
            costs[chart] += (*placements)[chart].Cost;
        }
    }
    return static_cast<std::size_t>(std::ranges::min_element(costs) - costs.begin());
}

/// A chart may show three corners well and yet something else between them, so the middle is judged too.
std::size_t BestChartForTriangle(std::vector<const Placements*> corners, Placements middle) {
    // Measures how far the texture that is drawn in the middle, the average of the corners'
    // coordinates, lies from where the middle belongs. Ten texels astray add 3 to that chart's
    // cost. A triangle whose corners land on separate parts of a chart is thereby kept off it.
    constexpr float COST_PER_TEXEL_ASTRAY = 0.3f;
    for (std::size_t chart = 0; chart < middle.size(); ++chart) {
        Vec2 interpolated(0.0f);
        for (const Placements* corner : corners) interpolated += (*corner)[chart].Uv / 3.0f;
        middle[chart].Cost += glm::distance(interpolated, middle[chart].Uv) * CoatAtlas::SIZE * COST_PER_TEXEL_ASTRAY;
    }
    corners.push_back(&middle);
    return BestChart(corners);
}

}  // namespace

/// A mesh in the making: takes head widths, stores world units, and keeps every blend shape as long as the mesh.
class CatMeshBuilder::Assembly {
public:
    Assembly(std::string name, float scale, const std::vector<std::string>& materials,
             const std::vector<std::string>& shapes)
        : m_scale(scale) {
        m_mesh.Name = std::move(name);
        for (const std::string& material : materials) {
            m_mesh.Submeshes.push_back({material, {}});
        }
        for (const std::string& shape : shapes) {
            m_mesh.BlendShapes.push_back({shape, {}, {}});
        }
    }

    std::size_t VertexCount() const { return m_mesh.Positions.size(); }

    std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv, const Influence& influence) {
        m_mesh.Positions.push_back(position * m_scale);
        m_mesh.Normals.push_back(normal);
        m_mesh.Uvs.push_back(uv);
        m_mesh.Influences.push_back(influence);
        // Each shape gets a zero difference at once, so a vertex that a shape does not touch, such
        // as one of the nose during a blink, needs no further call.
        for (ModelMesh::BlendShape& shape : m_mesh.BlendShapes) {
            shape.PositionDeltas.emplace_back(0.0f);
            shape.NormalDeltas.emplace_back(0.0f);
        }
        return static_cast<std::uint32_t>(VertexCount() - 1);
    }

    void AddIndex(int submesh, std::size_t vertex) {
        m_mesh.Submeshes[submesh].Indices.push_back(static_cast<std::uint32_t>(vertex));
    }

    void SetDelta(int shape, std::size_t vertex, Vec3 position, Vec3 normal) {
        // Only the position is a length. The normal's difference has no unit and stays unscaled.
        m_mesh.BlendShapes[shape].PositionDeltas[vertex] = position * m_scale;
        m_mesh.BlendShapes[shape].NormalDeltas[vertex] = normal;
    }

    void SetDeltas(int shape, std::size_t firstVertex, const FacePatch& from, const FacePatch& to) {
        // Vertices are paired by index, so both patches must have the same layout. The difference
        // is taken from `from`, which need not be the shape that the mesh itself stores.
        for (std::size_t i = 0; i < from.Vertices.size(); ++i) {
            SetDelta(shape, firstVertex + i, to.Vertices[i].Position - from.Vertices[i].Position,
                     to.Vertices[i].Normal - from.Vertices[i].Normal);
        }
    }

    ModelMesh Finish() { return std::move(m_mesh); }

private:
    ModelMesh m_mesh;
    float m_scale;
};

CatMeshBuilder::CatMeshBuilder(const CoatAtlas& atlas, const CatFigure& adult, const CatFigure& kitten,
                               CorrectedPoses poses)
    : m_atlas(atlas), m_adult(adult), m_kitten(kitten), m_poses(std::move(poses)) {
    const DistanceField& field = adult.Field();
    const DistanceField::Box box = field.Bounds();
    // Every call of `Body` simplifies this same skin, so the costly extraction happens once per
    // breed.
    m_denseSkin = Surface::FromDistance([&](Vec3 point) { return field.Distance(point); }, box.Min, box.Max, CELL);
}

Vec3 CatMeshBuilder::Magnify(Vec3 point) const {
    // The head is what people look at, so it is enlarged. The rest is rippled: limbs that are straight in this pose
    // would otherwise become a few long triangles that cannot bend.
    const Vec3 fromHead = point - m_adult.Rig().HeadOrigin();
    // The edges are given in falling order, so this is 1 up to 0.55 from the middle of the head
    // and 0 beyond 0.95. At 0.75 it is 0.5: the point is pushed out by 0.175 of its distance from
    // the head's origin, and the ripple has half its height.
    const float onHead = glm::smoothstep(0.95f, 0.55f, glm::length(fromHead - Vec3(0.0f, 0.25f, 0.25f)));
    const Vec3 ripple(std::sin(point.y * 11.0f) + std::sin(point.z * 11.0f), std::cos(point.z * 11.0f),
                      std::cos(point.y * 11.0f));
    return point + fromHead * onHead * 0.35f + ripple * (1.0f - onHead) * 0.025f;
}

ModelMesh CatMeshBuilder::Body(std::string name, int triangles, bool closeUp) const {
    Surface skin = m_denseSkin.Simplified(triangles, [this](Vec3 point) { return Magnify(point); });
    skin.FlipThinTriangles();

    const CatFace adult(m_adult, closeUp);
    const CatFace kitten(m_kitten, closeUp);
    // The order of the submeshes matters: the skin goes to `BODY`, which is 0, and `AddFace`
    // counts the eyes from 1.
    Assembly mesh(std::move(name), m_adult.Rig().Scale(), {"Body", "FirstEye", "SecondEye"}, BODY_SHAPES);
    AddSkin(mesh, skin, adult, kitten);
    AddFace(mesh, adult, kitten, closeUp);
    return mesh.Finish();
}

ModelMesh CatMeshBuilder::Whiskers(std::string name) const {
    // `AddPatch` writes the kitten's differences to shape 1 in any mesh, so a shape that stays
    // empty has to hold place 0 here.
    Assembly mesh(std::move(name), m_adult.Rig().Scale(), {"Whiskers", "Shade"}, {"Unused", "Kitten"});
    for (const float side : CAT_SIDES) {
        AddPatch(mesh, 0, "Head", CatFace(m_adult, true).Whiskers(side), CatFace(m_kitten, true).Whiskers(side));
    }
    AddShade(mesh);
    return mesh.Finish();
}

void CatMeshBuilder::AddShade(Assembly& mesh) const {
    constexpr int STEPS = 6;
    constexpr float RADIUS = 0.74f;
    constexpr float LIFT = 0.035f;
    // Two half discs, one on each bone, and what lies between them. U is 1 along the middle and 0 at the rim.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spokes;
    // The first half runs from -90 to 90 degrees and the second from 90 to 270, so the 14 spokes
    // go round the circle once, in order.
    float firstAngle = -90.0f;
    for (const char* bone : {"ShadeFront", "ShadeBack"}) {
        const Influence influence = Influence::Of(m_adult.Rig().IndexOf(bone));
        const auto hub = mesh.AddVertex({0.0f, LIFT, 0.0f}, Maths::Up, Vec2(1.0f), influence);
        for (int step = 0; step <= STEPS; ++step) {
            const Quat turn = Maths::AngleAxis(firstAngle + 180.0f * static_cast<float>(step) / STEPS, Maths::Up);
            spokes.emplace_back(hub, mesh.AddVertex(turn * Vec3(0.0f, LIFT, RADIUS), Maths::Up, Vec2(0.0f), influence));
        }
        firstAngle += 180.0f;
    }
    for (std::size_t i = 0; i < spokes.size(); ++i) {
        const auto [hub, rim] = spokes[i];
        const auto [nextHub, nextRim] = spokes[(i + 1) % spokes.size()];
        for (const std::uint32_t corner : {hub, rim, nextRim}) mesh.AddIndex(1, corner);
        // Within a half, one triangle fills the gap between two spokes. Where the hub changes,
        // from spoke 6 to 7 and from 13 back to 0, a second one completes the four-cornered piece
        // that stretches as the two bones move apart.
        if (nextHub == hub) continue;
        for (const std::uint32_t corner : {hub, nextRim, nextHub}) mesh.AddIndex(1, corner);
    }
}

void CatMeshBuilder::AddSkin(Assembly& mesh, const Surface& skin, const CatFace& adult, const CatFace& kitten) const {
    constexpr float NORMAL_SPREAD = 0.022f;
    std::vector<Placements> placements;
    std::vector<Influence> influences;
    std::vector<Vec3> normals;
    for (const Vec3& point : skin.Points) {
        // Gives a placement for every chart; which of them is used is decided later, triangle by
        // triangle. These lists run parallel to `skin.Points`.
        placements.push_back(m_atlas.Place(m_adult.Follow(point, m_atlas.Figure())));
        influences.push_back(m_adult.InfluenceAt(point));
        normals.push_back(m_adult.Field().Normal(point, NORMAL_SPREAD));
    }
    std::vector<PoseCorrective> correctives;
    for (const CatPose& pose : m_poses) {
        correctives.emplace_back(skin, normals, influences, pose);
    }

    const auto addVertex = [&](std::uint32_t point, std::size_t chart) {
        const Vec3 position = adult.ClearOfEyes(skin.Points[point]);
        const auto vertex = mesh.AddVertex(position, normals[point], placements[point][chart].Uv, influences[point]);
        // The kitten's point is followed from the skin as it was before the eyes pushed it back,
        // because the kitten's eyes make their own correction. The difference is then taken from
        // the corrected adult position, the one that the mesh stores.
        const Vec3 young = m_adult.Follow(skin.Points[point], m_kitten);
        mesh.SetDelta(KITTEN, vertex, kitten.ClearOfEyes(young) - position,
                      m_kitten.Field().Normal(young, NORMAL_SPREAD) - normals[point]);
        for (std::size_t i = 0; i < correctives.size(); ++i) {
            mesh.SetDelta(CORRECTIVES[i], vertex, correctives[i].PositionDeltas[point],
                          correctives[i].NormalDeltas[point]);
        }
        return vertex;
    };

    // A point becomes one vertex for each chart that its triangles use.
    std::map<std::pair<std::uint32_t, std::size_t>, std::uint32_t> vertices;
    for (std::size_t first = 0; first < skin.Indices.size(); first += 3) {
        const std::uint32_t* corners = &skin.Indices[first];
        const Vec3 middle = (skin.Points[corners[0]] + skin.Points[corners[1]] + skin.Points[corners[2]]) / 3.0f;
        const std::size_t chart =
            BestChartForTriangle({&placements[corners[0]], &placements[corners[1]], &placements[corners[2]]},
                                 m_atlas.Place(m_adult.Follow(middle, m_atlas.Figure())));
        for (int corner = 0; corner < 3; ++corner) {
            // A point whose triangles use charts 0 and 2 becomes two vertices. They differ only in
            // their texture coordinates, and since position, normal, bones and differences are
            // equal, the seam stays closed in every pose and shape.
            const auto [entry, isNew] = vertices.try_emplace({corners[corner], chart});
            if (isNew) {
                entry->second = addVertex(corners[corner], chart);
            }
            mesh.AddIndex(BODY, entry->second);
        }
    }
}

void CatMeshBuilder::AddFace(Assembly& mesh, const CatFace& adult, const CatFace& kitten, bool closeUp) const {
    int eye = 1;
    // Counts the lids in the order of the names in `BODY_SHAPES`, so the order of `CAT_SIDES` and
    // of the lids below has to match them. The upper lid of the second side is number 3 and fills
    // shapes 7 and 11.
    int blink = 0;
    for (const float side : CAT_SIDES) {
        AddPatch(mesh, eye++, Sided("Eye", side), adult.Eyeball(side), kitten.Eyeball(side));
        for (const CatFace::Lid lid : {CatFace::Lid::Lower, CatFace::Lid::Upper}) {
            const FacePatch adultOpen = adult.Eyelid(side, lid, false);
            const FacePatch kittenOpen = kitten.Eyelid(side, lid, false);
            const std::size_t first = AddPatch(mesh, BODY, "Head", adultOpen, kittenOpen);
            mesh.SetDeltas(FIRST_ADULT_BLINK + blink, first, adultOpen, adult.Eyelid(side, lid, true));
            // Measured from the kitten's open lid, not the adult's, so it is meant to be added to
            // the Kitten shape: adult, plus the step to the kitten, plus this one gives the
            // kitten's closed lid.
            mesh.SetDeltas(FIRST_KITTEN_BLINK + blink, first, kittenOpen, kitten.Eyelid(side, lid, true));
            ++blink;
        }
    }
    AddPatch(mesh, BODY, "Head", adult.Nose(), kitten.Nose());
    if (closeUp) {
        AddPatch(mesh, BODY, "Tongue", adult.Tongue(), kitten.Tongue());
    }
}

std::size_t CatMeshBuilder::AddPatch(Assembly& mesh, int submesh, const std::string& bone, const FacePatch& adult,
                                     const FacePatch& kitten) const {
    // Sized in advance because `furred` keeps pointers to its elements. Entries of vertices that
    // bring their own coordinates stay empty and are not read.
    std::vector<Placements> placements(adult.Vertices.size());
    std::vector<const Placements*> furred;
    for (std::size_t i = 0; i < adult.Vertices.size(); ++i) {
        if (!adult.Vertices[i].Uv) {
            placements[i] = m_atlas.Place(m_adult.Follow(adult.Vertices[i].FurFrom, m_atlas.Figure()));
            furred.push_back(&placements[i]);
        }
    }
    // One chart serves the whole patch, so no vertex has to be split and vertex i of the patch is
    // always `first + i` in the mesh. `SetDeltas` relies on that here and for the blinks. The 0 is
    // a mere filler for patches without fur.
    const std::size_t chart = furred.empty() ? 0 : BestChart(furred);

    const std::size_t first = mesh.VertexCount();
    const Influence influence = Influence::Of(m_adult.Rig().IndexOf(bone));
    for (std::size_t i = 0; i < adult.Vertices.size(); ++i) {
        const FacePatch::Vertex& vertex = adult.Vertices[i];
        mesh.AddVertex(vertex.Position, vertex.Normal, vertex.Uv ? *vertex.Uv : placements[i][chart].Uv, influence);
    }
    for (const std::uint32_t index : adult.Indices) {
        mesh.AddIndex(submesh, first + index);
    }
    mesh.SetDeltas(KITTEN, first, adult, kitten);
    return first;
}

}  // namespace Bake
