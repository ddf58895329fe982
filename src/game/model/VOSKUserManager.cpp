#include "game/model/VOSKUserManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/model/VOSKUser.h"

VELMORA_TYPE(VOSKUserManager)

void VOSKUserManager::OnCreate() {
    GameContext::Instance()->VOSKUserManager = this;
    VOSK::Online::MessageDispatcher::Instance()->AddMessageHandler("user", this, &VOSKUserManager::OnUserReceived);
}

void VOSKUserManager::OnUserReceived(const Json::Object& user) {
    std::shared_ptr<VOSKUser>& record = GameContext::Instance()->VOSKUser;
    if (!record) record = std::make_shared<VOSKUser>();
    record->Load(user);
    OnUserUpdated.Raise();
}
