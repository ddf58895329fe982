/*
 * Looks up a furniture spot's icon by id, and reports an unknown id as a data error before
 * answering null, so callers need not log it again.
 */
#include "game/balancing/presentation/PropIconDatabase.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"
#include "game/app/LogID.h"

VELMORA_TYPE(PropIconDatabase)

void PropIconDatabase::Describe(Type<PropIconDatabase>& type) {
    type.Optional("icons", &PropIconDatabase::m_icons);
}

std::shared_ptr<Sprite> PropIconDatabase::GetPropSpaceIcon(int id) const {
    if (const auto icon = m_icons.find(id); icon != m_icons.end()) return icon->second;
    Log::Error(LogID::DATA, "Space ID {0} doesn't exist", id);
    return nullptr;
}
