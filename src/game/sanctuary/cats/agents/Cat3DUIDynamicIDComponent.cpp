/*
 * A cat's id becomes the handle name of both the 3D camera and the interface image, which is how
 * the two find each other. For a reward, the cat's row in the balancing tables also gives the
 * model its look.
 */
#include "game/sanctuary/cats/agents/Cat3DUIDynamicIDComponent.h"

#include "engine/assets/Type.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "game/sanctuary/views3d/UI3DImage.h"

VELMORA_TYPE(Cat3DUIDynamicIDComponent)

void Cat3DUIDynamicIDComponent::Describe(Type<Cat3DUIDynamicIDComponent>& type) {
    type.Required("image", &Cat3DUIDynamicIDComponent::m_image)
        .Required("camera", &Cat3DUIDynamicIDComponent::m_camera)
        .Required("visuals", &Cat3DUIDynamicIDComponent::m_visuals);
}

void Cat3DUIDynamicIDComponent::Show(const std::shared_ptr<const Balancing::RewardData>& value) {
    if (!value || value->RewardCustomCatID.empty()) return;
    SetNewID(value->RewardCustomCatID);
    // The id has been set by now, so a cat without a row still has its view and image paired, and
    // the model keeps its former look.
    const auto row = BalancingData::InUse().Get<CatCustomBalancingData>().GetData(value->RewardCustomCatID);
    if (row) m_visuals->Initialise(CatData::FromCustom(*row)->Visuals());
}

void Cat3DUIDynamicIDComponent::SetNewID(const std::string& id) {
    m_camera->SetHandleName(id);
    m_image->SetTargetHandleName(id);
}
