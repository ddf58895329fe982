/*
 * Compares every body's meshes with what the rig and the blend shape database demand of them. The
 * check gathers the rig's bone names and loads both databases, then CatModelMistakes runs
 * CheckMesh on the close mesh, the far mesh and the whiskers. Mistakes are collected as text, so
 * one run can report several for the same body.
 */
#include "bake/cats/CheckCatModels.h"

#include <fmt/format.h>

#include "bake/Bake.h"
#include "bake/cats/CatRig.h"
#include "engine/render/model/MeshDeformation.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"

namespace Bake {
namespace {

using Retargets = VOSK::BlendShape::CatBlendShapeRetargetDatabase;

/// The highest blend shape index that the database animates on one renderer, -1 for none.
int HighestShape(const Retargets& shapes, size_t renderer) {
    // Starting at -1 lets a renderer without animated shapes ask for none, since CheckMesh then
    // wants -1 + 1 = 0 shapes.
    int highest = -1;
    const auto take = [&](const std::vector<Retargets::BreedData>& breeds) {
        for (const auto& breed : breeds) highest = std::max(highest, breed.IndexOn(renderer));
    };
    for (const auto& group : shapes.ShapeGroups) take(group.Breeds);
    for (const auto& retarget : shapes.RetargetDataList) take(retarget.Breeds);
    return highest;
}

void CheckMesh(std::vector<std::string>& mistakes, const std::string& body, const char* part, const Mesh* mesh,
               int submeshes, int highestShape, const std::set<std::string>& rigBones) {
    const auto mistake = [&](const std::string& what) {
        mistakes.push_back(fmt::format("{} {}: {}", body, part, what));
    };
    // A missing mesh or deformation ends the check, because the later tests read from it. The
    // other mistakes let it go on, so they are reported together.
    if (!mesh) return mistake("is missing");
    if (mesh->SubmeshCount() < submeshes)
        mistake(fmt::format("has {} material slots, not {}", mesh->SubmeshCount(), submeshes));
    const MeshDeformation* deformation = mesh->Deformation().get();
    if (!deformation) return mistake("follows no bones");
    const int shapes = static_cast<int>(deformation->blendShapes.size());
    // Indices count from zero: if the highest is 4, a mesh with 4 shapes fails and the message
    // asks for 5. Extra shapes are accepted, as are extra material slots.
    if (shapes <= highestShape) mistake(fmt::format("has {} blend shapes, not {}", shapes, highestShape + 1));
    for (const auto& bone : deformation->bones) {
        if (!rigBones.contains(bone.name))
            mistake(fmt::format("follows the bone '{}', which the rig lacks", bone.name));
    }
}

void CheckCatModels(Context& context) {
    const std::string figure = "assets/models/cats/figure.yaml";
    if (!context.HasSource(figure) || !context.HasSource("assets/config/cats/CatVisuals.yaml")) return;
    const CatRig rig(context.ReadYaml(figure));
    std::set<std::string> rigBones;
    for (const auto& bone : rig.Bones()) rigBones.insert(bone.Name);
    const auto cats = Assets::Load<CatVisualsDatabase>("config/cats/CatVisuals");
    const auto shapes = Assets::Load<Retargets>("config/cats/BlendShapes");
    // The names set the number of bodies, so the body type databases must follow the same indices.
    for (int body = 0; body < std::ssize(cats->GetBodyBlendShapeNames()); ++body) {
        for (const std::string& mistake : CatModelMistakes(cats->GetBodyTypeDatabase(body), *shapes, rigBones)) {
            context.Error("assets/config/cats/CatVisuals.yaml:1: the body " + mistake);
        }
    }
}

const Step step(Phase::Check, "cat models", CheckCatModels);

}  // namespace

std::vector<std::string> CatModelMistakes(const CatVisualsDatabase::BodyTypeDatabase& body, const Retargets& shapes,
                                          const std::set<std::string>& rigBones) {
    std::vector<std::string> mistakes;
    constexpr int Slots = 3;  // Body, first eye, second eye.
    // The last number is the renderer's index in the retarget data: 0 for the close mesh, 1 for
    // the far one.
    CheckMesh(mistakes, body.Name, "close up", body.CatMeshLOD0.get(), Slots, HighestShape(shapes, 0), rigBones);
    CheckMesh(mistakes, body.Name, "from afar", body.CatMeshLOD1.get(), Slots, HighestShape(shapes, 1), rigBones);
    CheckMesh(mistakes, body.Name, "whiskers", body.WhiskersLOD0.get(), 1, CatVisualsMaterial::KITTEN_BLENDSHAPE_INDEX,
              rigBones);
    return mistakes;
}

}  // namespace Bake
