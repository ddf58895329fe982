#include "game/breeding/NameManager.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(NameManager)

void NameManager::Describe(Type<NameManager>& type) {
    type.Optional("characterLimit", &NameManager::m_characterLimit);
}
