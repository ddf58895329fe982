#include "bake/props/Furnishing.h"

#include <map>

#include "bake/geometry/Recipe.h"
#include "bake/props/Arrangement.h"
#include "bake/props/Daylight.h"
#include "bake/props/Thumbnail.h"

namespace Bake {
namespace {

/// A floor shadow lies above any rug, and a wall shadow in front of the skirting board.
constexpr float AboveRugs = 0.1f;
constexpr float BeforeTrim = 0.4f;
constexpr float BeforeWallpaper = 0.04f;

/// The box, about a model's origin, that every camera stays inside.
constexpr Vec3 ViewersMin{-40, 1, -60}, ViewersMax{40, 24, 1};
constexpr float HighestHook = 12;

/// What a prop stands on and against.
struct Setting {
    // Something that hangs has its wall at its own origin, whatever the recipe says. Hangs must be
    // declared before Wall, which is worked out from it.
    explicit Setting(const DataNode& recipe)
        : Hangs(Or(recipe["hangs"], false)), Wall(Hangs ? 0 : Or(recipe["wall"], Nowhere)) {}

    static constexpr float Nowhere = 100;
    bool Hangs;
    float Wall;
};

/// Stands in for the floor or a wall while a prop is lit.
Patch Plane(Vec3 centre, Vec3 across, Vec3 up, Vec3 colour) {
    std::vector<Patch::Vertex> corners;
    for (const float y : {-50.0f, 50.0f}) {
        for (const float x : {-50.0f, 50.0f}) corners.push_back({centre + across * x + up * y, glm::cross(up, across)});
    }
    Patch plane = Patch::Grid(std::move(corners), 2);
    plane.Orient();
    // The plane hides the sky and bounces its colour, but never keeps the sun off the prop.
    plane.Look = {.Base = colour, .BlocksSun = false};
    return plane;
}

std::vector<ShadedPatch> CatchShadows(const std::vector<const Patch*>& patches, const Setting& setting,
                                      const DataNode& light) {
    const Daylight daylight(light, patches);
    Bounds box;
    for (const Patch* patch : patches) box.Include(patch->Box());
    auto [min, max] = box;
    // Room for the occlusion all round, and for the sun's shadow on the far side.
    const Vec3 thrown = -daylight.TowardsSun() * (max.y - min.y) * 1.6f;
    const float reach = light.Require("reach").AsFloat();
    // The throw widens the box just on the side where the shadow falls. For a height of 5 and a
    // sun direction of 0.5 along x, thrown.x is -4, so min.x moves by 4 and the reach, max.x by
    // the reach alone.
    min += glm::min(thrown, 0.0f) - reach;
    max += glm::max(thrown, 0.0f) + reach;

    std::vector<ShadedPatch> shadows;
    const auto add = [&](Vec3 corner, Vec3 up, float lift) {
        auto shadow = CatchShadow(corner, Maths::Right * (max.x - min.x), up, lift, daylight);
        if (shadow) shadows.push_back(std::move(*shadow));
    };
    if (!setting.Hangs) {
        // The floor's shadow stops BeforeTrim short of the wall, where the wall's shadow hangs,
        // and raising min.y to AboveRugs lets the two meet.
        add({min.x, 0, min.z}, Maths::Forward * (std::min(max.z, setting.Wall - BeforeTrim) - min.z), AboveRugs);
        min.y = AboveRugs;
    }
    if (setting.Wall < max.z) {
        add({min.x, min.y, setting.Wall}, Maths::Up * (max.y - min.y), setting.Hangs ? BeforeWallpaper : BeforeTrim);
    }
    return shadows;
}

bool CanBeSeen(const Patch& patch, size_t first, bool hangs) {
    const Vec3 facing = patch.Facing(first);
    if (glm::length(facing) < 1e-6f) return false;
    // A hanging model's origin may be up to HighestHook above the floor, so the viewers' box
    // reaches 12 further down.
    const Vec3 lowest = ViewersMin - Maths::Up * (hangs ? HighestHook : 0);
    // The corner of the box furthest along the triangle's normal: if even that is behind the
    // triangle, so is every camera. A downward face at height 0.5 is dropped, as viewers of a
    // standing prop start at 1, while one at 3 is kept.
    const Vec3 bestViewer = glm::mix(lowest, ViewersMax, glm::greaterThan(facing, Vec3(0)));
    return glm::dot(facing, bestViewer - patch.Vertices[patch.Indices[first]].Position) > 0;
}

struct Piece {
    const ShadedPatch* Patch;
    std::string Material;
    std::vector<std::uint32_t> Indices;
    IVec2 Place{0};  ///< Of its first texel.
};

/// Lays the pieces on shelves, each with a border of one texel, and returns the texture's size.
IVec2 Pack(std::vector<Piece>& pieces) {
    const auto sizeOf = [](const Piece& piece) { return piece.Patch->Texels.Size() + 2; };
    // Tallest first, so that no piece is taller than the one that opened its shelf.
    std::ranges::stable_sort(pieces, std::greater(), [&](const Piece& piece) { return sizeOf(piece).y; });
    IVec2 size(0), next(0);
    int area = 0;
    for (const Piece& piece : pieces) {
        area += sizeOf(piece).x * sizeOf(piece).y;
        // At least as wide as the widest piece, and otherwise about square: four pieces that take
        // 10 by 10 with their borders give a width of 20 and two shelves.
        size.x = std::max({size.x, sizeOf(piece).x, static_cast<int>(std::sqrt(area))});
    }
    for (Piece& piece : pieces) {
        if (next.x + sizeOf(piece).x > size.x) next = {0, size.y};
        piece.Place = next + 1;
        next.x += sizeOf(piece).x;
        size.y = std::max(size.y, next.y + sizeOf(piece).y);
    }
    return size;
}

void Append(const Piece& piece, ModelMesh& mesh, Image& texture) {
    const Raster& texels = piece.Patch->Texels;
    for (int y = -1; y <= texels.Size().y; ++y) {
        for (int x = -1; x <= texels.Size().x; ++x) {
            // The border repeats the outermost texels, so that filtering at a piece's edge does
            // not mix in its neighbour.
            texture.SetPixel(piece.Place.x + x, piece.Place.y + y,
                             Colour32::From(Colour::FromVec(texels.Clamped(x, y))));
        }
    }

    auto submesh = std::ranges::find(mesh.Submeshes, piece.Material, &ModelMesh::Submesh::Material);
    if (submesh == mesh.Submeshes.end()) submesh = mesh.Submeshes.insert(submesh, {piece.Material});
    std::map<std::uint32_t, std::uint32_t> added;
    for (const std::uint32_t index : piece.Indices) {
        // A vertex is copied the first time that a triangle uses it, so those of dropped triangles
        // stay out of the mesh.
        const auto [entry, isNew] = added.emplace(index, mesh.Positions.size());
        submesh->Indices.push_back(entry->second);
        if (!isNew) continue;
        const Patch::Vertex& vertex = piece.Patch->Surface.Vertices[index];
        // A chart runs from the centre of the first texel to that of the last. For a piece at x =
        // 1 that is 8 texels wide, 1 lands at 1 + 0.5 + 7 = 8.5.
        const Vec2 uv = (Vec2(piece.Place) + 0.5f + vertex.Chart * Vec2(texels.Size() - 1)) / texture.Size().ToVec2();
        mesh.Positions.push_back(vertex.Position);
        mesh.Normals.push_back(vertex.Normal);
        mesh.Uvs.emplace_back(uv.x, 1 - uv.y);
    }
}

}  // namespace

Furnishing::Furnishing(const DataNode& recipe, const DataNode& style)
    : m_light(style.Require("light")), m_view(Or(recipe["view"], Vec2(16, -22))) {
    recipe.AllowOnly({"shapes", "wall", "hangs", "shadow", "view"});
    const std::vector<Patch> patches = Arrange(recipe.Require("shapes"), style.Require("colours"));
    const Setting setting(recipe);

    std::vector<const Patch*> solids;
    for (const Patch& patch : patches) solids.push_back(&patch);
    if (Or(recipe["shadow"], true)) m_shadows = CatchShadows(solids, setting, m_light);

    const Vec3 surroundings = m_light.Require("surroundings").AsColour().ToVec();
    const Patch floor = Plane({0, -0.01f, 0}, Maths::Right, Maths::Forward, surroundings);
    const Patch wall = Plane({0, 0, setting.Wall}, Maths::Right, Maths::Up, surroundings);
    solids.push_back(&wall);
    if (!setting.Hangs) solids.push_back(&floor);
    const Daylight daylight(m_light, solids);
    for (const Patch& patch : patches) m_patches.push_back(Shade(patch, daylight));
    m_hangs = setting.Hangs;
}

Model Furnishing::ToModel() const {
    std::vector<Piece> pieces;
    for (const ShadedPatch& patch : m_patches) {
        Piece piece{&patch, patch.Surface.Look.Glows ? "Glow" : "Surface"};
        for (size_t first = 0; first < patch.Surface.Indices.size(); first += 3) {
            if (!CanBeSeen(patch.Surface, first, m_hangs)) continue;
            std::copy_n(patch.Surface.Indices.begin() + first, 3, std::back_inserter(piece.Indices));
        }
        if (!piece.Indices.empty()) pieces.push_back(std::move(piece));
    }
    for (const ShadedPatch& shadow : m_shadows) pieces.push_back({&shadow, "Shadow", shadow.Surface.Indices});

    // Has to come before Append, which needs each piece's place and the texture's final size.
    const IVec2 size = Pack(pieces);
    Image texture(size.x, size.y);
    ModelMesh mesh{.Name = "Mesh"};
    // Small things before the walls and the floor, whose hidden pixels then cost nothing.
    std::ranges::for_each(pieces.rbegin(), pieces.rend(), [&](const Piece& piece) { Append(piece, mesh, texture); });

    return {.Nodes = {{.Name = "Mesh", .Mesh = 0}},
            .Meshes = {std::move(mesh)},
            .Texture = texture.EncodePng(),
            .Shadings = {{"Glow", ModelShading::Glowing}, {"Shadow", ModelShading::Overlay}}};
}

Image Furnishing::Thumbnail(int pixels) const {
    // The patches were shaded in the constructor, so this light is given no solids.
    return DrawThumbnail(m_patches, Daylight(m_light, {}), m_view, pixels);
}

}  // namespace Bake
