#include <benchmark/benchmark.h>

#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/items/InventoryManager.h"
#include "support/BakedBalancing.h"
#include "support/BuildObject.h"
#include "support/CatTest.h"

namespace {

constexpr int FirstItemID = 100'000;

/// The game's items over and over, under new ids, so that the table is as long as the inventory.
void GrowItemTable(int count) {
    Json tables = BakedBalancing::Messages()["balancing_data"];
    const Json::Array originals = tables["item"].AsArray();
    for (int index = 0; index < count; ++index) {
        tables["item"].Append(originals[index % originals.size()])["id"] = FirstItemID + index;
    }
    BalancingManager::Instance()->LoadBalancingData(tables);
}

Json LoginReply(int catCount, int itemCount) {
    Json reply = Json::Parse(R"({"user": {"daily_reward_timestamp": 0}, "user_xp": {"level": 9}, "wallet": {}})");
    for (int id = 1; id <= catCount; ++id) {
        reply["cat_list"].Append(CatTest::CatMessage({{"id", id}}, {{"pattern", 1 + id % 8}, {"eyes", 101 + id % 5}}));
    }
    for (int index = 0; index < itemCount; ++index) {
        reply["inventory"]["items"].Append(
            Json::Object{{"item_id", FirstItemID + index}, {"quantity", 2}, {"item_level", index % 2 ? 1 : -1}});
    }
    return reply;
}

/// So many cats, and four times as many kinds of item.
void ApplyLogin(benchmark::State& state) {
    const int cats = static_cast<int>(state.range());
    Statics::Reset();
    BakedBalancing::Load();
    GrowItemTable(4 * cats);
    BuildObject("prefab: cats/CatSystems");
    BuildObject("prefab: systems/Player");
    const Json reply = LoginReply(cats, 4 * cats);
    for (auto _ : state) {
        GameContext::Instance()->VOSKUserManager->Reboot();
        InventoryManager::Current().ClearInventory();
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(reply);
    }
    state.SetComplexityN(cats);
    Statics::Reset();
}
BENCHMARK(ApplyLogin)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
