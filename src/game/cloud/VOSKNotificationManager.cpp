#include "engine/assets/Type.h"
#include "game/cloud/NotificationManager.h"

VELMORA_TYPE(VOSKNotificationManager)

void VOSKNotificationManager::Describe(Type<VOSKNotificationManager>&) {}
