/*
 * Shows one body type on a mesh by giving its blend shape weight 100 and the other body types'
 * shapes 0. The database's names, each behind a prefix, are first resolved to shape indexes, then
 * the weights are written in a second pass. Names are fetched on the first call and kept for later
 * ones.
 */
#include "game/sanctuary/cats/visuals/CatBodyBlendShapeController.h"

#include "engine/assets/Type.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/app/LogID.h"
#include "game/model/cats/CatVisualsDatabase.h"

VELMORA_TYPE(CatBodyBlendShapeController)

void CatBodyBlendShapeController::Describe(Type<CatBodyBlendShapeController>& type) {
    type.Required("visualsDatabase", &CatBodyBlendShapeController::m_visualsDatabase)
        .Required("meshRenderer", &CatBodyBlendShapeController::m_meshRenderer)
        .Optional("blendShapeNamePrefix", &CatBodyBlendShapeController::m_blendShapeNamePrefix)
        .Method("SetBlendShapes", &CatBodyBlendShapeController::SetBlendShapes);
}

// A request of 0, or one past the list, matches no shape, so every shape found goes to 0 and the
// plain mesh shows.
void CatBodyBlendShapeController::SetBlendShapes(int requestedBlendShapeIndex) {
    if (m_blendShapeNames.empty()) m_blendShapeNames = m_visualsDatabase->GetBodyBlendShapeNames();
    // Body type 0 is the plain mesh, with no shape of its own.
    std::vector<std::pair<int, bool>> shapes;
    for (int bodyType = 1; bodyType < std::ssize(m_blendShapeNames); ++bodyType) {
        const std::string name = m_blendShapeNamePrefix + m_blendShapeNames[bodyType];
        const int shape = m_meshRenderer->BlendShapeIndex(name);
        // A missing shape is logged and skipped, so the remaining body types are still updated.
        if (shape < 0) {
            Log::Error(LogID::GRAPHICS, "Given blend shape name '{0}' wasn't valid- is the postfix set correctly?",
                       name);
            continue;
        }
        shapes.emplace_back(shape, bodyType == requestedBlendShapeIndex);
    }
    for (const auto [shape, chosen] : shapes) {
        if (shape >= m_meshRenderer->BlendShapeCount()) {
            Log::Error(LogID::GRAPHICS, "Requested blend index out of range: {0}", shape);
            continue;
        }
        m_meshRenderer->SetBlendShapeWeight(shape, chosen ? 100 : 0);
    }
}
