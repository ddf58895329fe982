/*
 * Builds a text key from the space's ID, so ID 3 shows the text for customize.slot_name_3; each
 * spot needs such an entry.
 */
#include "game/sanctuary/props/FurnitureSpotName.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(FurnitureSpotName)

void FurnitureSpotName::Describe(Type<FurnitureSpotName>& type) {
    type.Required("text", &FurnitureSpotName::m_text);
}

void FurnitureSpotName::Show(const Handle<SanctuaryPropSpace>& space) {
    m_text->SetKey(Format("customize.slot_name_{0}", space->ID()));
}
