/*
 * Readies a player without a server: tables first, then the managers, then a first message that
 * puts the player at level 1.
 */
#include "support/PlayerTest.h"

#include "game/balancing/BalancingManager.h"
#include "game/gameserver/MessageDispatcher.h"
#include "support/BakedBalancing.h"

PlayerTest::PlayerTest() {
    BakedBalancing::Load();
    Build("prefab: cats/CatSystems");
    Build("prefab: systems/Player");
    RunFrames();
    ReceiveText(R"({"user": {"daily_reward_timestamp": 0}, "user_xp": {"level": 1, "xp": 0}, "wallet": {}})");
}

void PlayerTest::Receive(const Json::Object& reply) {
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(reply);
}

void PlayerTest::SetTable(std::string_view name, std::string_view rows) {
    Json tables = BakedBalancing::Messages()["balancing_data"];
    // The name must be that of an existing table; otherwise the test fails here, before a new
    // entry is added.
    ASSERT_TRUE(tables.Contains(name));
    tables[name] = Json::Parse(rows);
    ASSERT_TRUE(BalancingManager::Instance()->LoadBalancingData(tables));
}
