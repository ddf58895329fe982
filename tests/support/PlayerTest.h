#pragma once

#include "game/model/VOSKUser.h"
#include "support/EngineTest.h"

/// The game's tables and the player's managers, without a server: the test sends the messages.
class PlayerTest : public EngineTest {
protected:
    /// The player exists, at level 1, and has nothing.
    PlayerTest();

    /// Applies a reply of the game server.
    static void Receive(const Json::Object& reply);
    static void ReceiveText(std::string_view reply) { Receive(Json::Parse(reply).AsObject()); }
    /// Gives one of the tables these rows instead of its own.
    static void SetTable(std::string_view name, std::string_view rows);

    static VOSKUser& User() { return *VOSKUser::Current(); }
};
