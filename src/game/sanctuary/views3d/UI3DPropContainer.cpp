/*
 * Decides whether a prop may stand in this container, either by the prop's own name or by the
 * types of the item behind it.
 */
#include "game/sanctuary/views3d/UI3DPropContainer.h"

#include "engine/assets/Type.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/ItemTables.h"
#include "lib/core/collections/ListUtils.h"

VELMORA_TYPE(UI3DPropContainer)

void UI3DPropContainer::Describe(Type<UI3DPropContainer>& type) {
    type.Optional("useTypes", &UI3DPropContainer::m_useTypes)
        .Optional("propNames", &UI3DPropContainer::m_propNames)
        .Optional("typeNames", &UI3DPropContainer::m_typeNames);
}

bool UI3DPropContainer::AllowsProp(const Data::PropData& propData) const {
    // In this mode the type names are ignored, and an empty list of prop names allows nothing.
    if (!m_useTypes) return ListUtils::ContainsValue(m_propNames, propData.Name());

    const auto item = propData.Item();
    for (const std::string& typeName : m_typeNames) {
        const auto type = BalancingData::InUse().Get<ItemTypeBalancingData>().GetItemTypeFromName(typeName);
        // An unknown type name is logged and passed over, so the names after it still count.
        if (!type) {
            Log::Error(LogID::DATA, "UI3DPropContainer `{0}` looking for type that doesn't exist: {1}", Object().Name(),
                       typeName);
        } else if (item && item->CheckItemIsOfType(type->ID)) {
            // One matching type is enough; a prop without an item matches none.
            return true;
        }
    }
    return false;
}
