#pragma once

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

/// Makes the player's record from the first "user" message, and hands it the game server's later ones.
// TODO(model): the messages for cats, guests, the wallet, experience, energy and rewarded videos.
class VOSKUserManager : public Component {
public:
    int ExecutionOrder() const override { return -39; }

    Event<> OnUserUpdated;

private:
    void OnCreate() override;
    void OnUserReceived(const Json::Object& user);
};
