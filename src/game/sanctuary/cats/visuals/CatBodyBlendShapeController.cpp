#include "game/sanctuary/cats/visuals/CatBodyBlendShapeController.h"

#include "engine/assets/Type.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/app/LogID.h"
#include "game/sanctuary/cats/visuals/CatVisualsDatabase.h"

VELMORA_TYPE(CatBodyBlendShapeController)

void CatBodyBlendShapeController::Describe(Type<CatBodyBlendShapeController>& type) {
    type.Required("visualsDatabase", &CatBodyBlendShapeController::m_visualsDatabase)
        .Required("meshRenderer", &CatBodyBlendShapeController::m_meshRenderer)
        .Optional("blendShapeNamePrefix", &CatBodyBlendShapeController::m_blendShapeNamePrefix)
        .Method("SetBlendShapes", &CatBodyBlendShapeController::SetBlendShapes);
}

void CatBodyBlendShapeController::SetBlendShapes(int requestedBlendShapeIndex) {
    if (m_blendShapeNames.empty()) m_blendShapeNames = m_visualsDatabase->GetBodyBlendShapeNames();
    for (int bodyType = 1; bodyType < std::ssize(m_blendShapeNames); ++bodyType) {
        const std::string name = m_blendShapeNamePrefix + m_blendShapeNames[bodyType];
        const int shape = m_meshRenderer->BlendShapeIndex(name);
        if (shape < 0)
            Log::Error(LogID::GRAPHICS, "Given blend shape name '{0}' wasn't valid- is the postfix set correctly?",
                       name);
        m_meshRenderer->SetBlendShapeWeight(shape, bodyType == requestedBlendShapeIndex ? 100 : 0);
    }
}
