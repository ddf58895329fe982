#include "engine/base/Console.h"
#include "engine/base/Json.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/settings/BalancingSettings.h"

// The first byte picks a table and the rest is its rows, so that no effort goes into guessing the tables' keys. A rest
// that is an object stands for a whole "balancing_data" message, and for a "balancing_settings" one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Console::SetPrintThreshold(Console::Severity::Exception);
    BalancingData tables;
    const Json value = Json::Parse({reinterpret_cast<const char*>(data + 1), size - 1});
    const std::string key(tables.Data()[data[0] % tables.Data().size()]->SQLTableName());
    tables.Load(value.IsObject() ? value : Json(Json::Object{{key, value}}));
    BalancingSettingsABVersion().Load(value);

    const auto& types = tables.Get<ItemTypeBalancingData>();
    for (const auto& type : types.Data()) types.IsChildOfType(type->ID, ItemTypeID::Furniture);
    for (const auto& item : tables.Get<ItemBalancingData>().Data()) {
        for (const int tag : item->CombinedTags) item->GetTagQuality(tag);
    }
    for (const auto& cost : tables.Get<CostsBalancingData>().Data()) cost->GetItemCostsDict();
    tables.Get<UserXPRequiredBalancingData>().ConvertTotalFollowersToLevel(1000);

    // Whatever was accepted can be written and read again.
    if (!BalancingData().Load(Json::Parse(tables.ToDict().Dump()))) std::abort();
    return 0;
}
