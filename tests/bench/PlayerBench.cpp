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

/// Applies a login reply with so many cats and so many kinds of item, each a new kind, as often as it can.
void ApplyLoginOf(benchmark::State& state, int cats, int items, int64_t complexity) {
    Statics::Reset();
    BakedBalancing::Load();
    GrowItemTable(items);
    BuildObject("prefab: cats/CatSystems");
    BuildObject("prefab: systems/Player");
    const Json reply = LoginReply(cats, items);
    for (auto _ : state) {
        GameContext::Instance()->VOSKUserManager->Reboot();
        InventoryManager::Current().ClearInventory();
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(reply);
    }
    state.SetComplexityN(complexity);
    Statics::Reset();
}

/// So many cats, and four times as many kinds of item.
void ApplyLogin(benchmark::State& state) {
    const int cats = static_cast<int>(state.range());
    ApplyLoginOf(state, cats, 4 * cats, cats);
}
BENCHMARK(ApplyLogin)->Arg(125)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

/// More cats beside 2,000 kinds of item.
void ApplyLoginCats(benchmark::State& state) {
    ApplyLoginOf(state, static_cast<int>(state.range()), 2000, state.range());
}
BENCHMARK(ApplyLoginCats)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

/// More kinds of item beside 500 cats.
void ApplyLoginItems(benchmark::State& state) {
    ApplyLoginOf(state, 500, static_cast<int>(state.range()), state.range());
}
BENCHMARK(ApplyLoginItems)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
