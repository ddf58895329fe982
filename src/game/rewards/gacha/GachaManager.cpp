/*
 * Keeps one chance list per gacha machine and answers whether an item can come out of one. Server
 * messages fill lists through OnChances, while GetGachaChances returns a stored list or works one
 * out from the balancing tables and stores it on first request. Lists are shared pointers that the
 * server's data refills in place, so a caller that holds one sees the newer chances. The order
 * depends on the source: server lists run from likeliest to rarest, table lists by item id.
 */
#include "game/rewards/gacha/GachaManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/model/items/Obtainability.h"
#include "game/rewards/store/StorePopupGachaTabUI.h"
#include "lib/backend/core/Helpers.h"

namespace Helpers = Ombrel::Solvane::Helpers;

namespace {

// The tolerance grows with the larger value: near 0.125 it is about 0.000000125. The floor of
// 1e-12 makes two zeros equal, since the comparison is strict.
bool NearlyEqual(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(scale * 1e-6f, 1e-12f);
}

}  // namespace

VELMORA_TYPE(GachaManager)

const GachaChances::GachaItemData* GachaChances::GetItem(int itemID) const {
    // The result points into Items, so it holds only until the list next changes.
    const auto found = std::ranges::find(Items, itemID, &GachaItemData::ItemID);
    return found == Items.end() ? nullptr : &*found;
}

void GachaManager::Describe(Type<GachaManager>&) {}

void GachaManager::OnCreate() {
    GameContext::Instance()->GachaManager = this;
}

void GachaManager::OnFirstFrame() {
    auto* messages = VOSK::Online::MessageDispatcher::Instance();
    messages->AddMessageHandler("gacha_chances_list", this, &GachaManager::OnChancesList);
    messages->AddMessageHandler("gacha_chances", this, &GachaManager::OnChances);
}

void GachaManager::OnChancesList(const Json::Array& lists) {
    for (const Json& list : lists) {
        if (list.IsObject()) OnChances(list.AsObject());
    }
}

void GachaManager::OnChances(const Json::Object& list) {
    const std::string id = Helpers::ValueOr(list, "gacha_def_id", "");
    auto stored = std::ranges::find(m_gachaChances, id, &GachaChances::GachaDefID);
    if (stored == m_gachaChances.end()) {
        m_gachaChances.push_back(std::make_shared<GachaChances>());
        stored = std::prev(m_gachaChances.end());
    }
    GachaChances& chances = **stored;
    chances.GachaDefID = id;
    // The old items go first, so a message without an item_chances array leaves the list empty.
    chances.Items.clear();
    const Json* items = list.Find("item_chances");
    for (const Json& item : items && items->IsArray() ? items->Elements() : Json::Array()) {
        if (!item.IsObject()) continue;
        chances.Items.push_back(
            {Helpers::ValueOr(item, "item_id", -1), Helpers::ValueOr(item, "chance", 0.0f), -1, -1});
    }
    // Chances that differ only by rounding count as a tie and fall back to the item id, which
    // keeps such items in a steady order.
    std::ranges::stable_sort(chances.Items, [](const auto& a, const auto& b) {
        return NearlyEqual(a.Chance, b.Chance) ? a.ItemID < b.ItemID : a.Chance > b.Chance;
    });
}

bool GachaManager::OffersItem(const Balancing::ItemData& /*item*/, int blueprintID) {
    return std::ranges::any_of(StorePopupGachaTabUI::GetActiveGachas(), [&](const auto& active) {
        return GetGachaChances(active.GachaID)->GetItem(blueprintID) != nullptr;
    });
}

std::shared_ptr<GachaChances> GachaManager::GetGachaChances(std::string_view gachaDefID) {
    const auto stored = std::ranges::find(m_gachaChances, gachaDefID, &GachaChances::GachaDefID);
    if (stored != m_gachaChances.end()) return *stored;
    // An id that the tables lack is stored with its empty list too, so the search and its log line
    // come once per id.
    return m_gachaChances.emplace_back(std::make_shared<GachaChances>(GetFromBalancingData(gachaDefID)));
}

GachaChances GachaManager::GetFromBalancingData(std::string_view gachaDefID) {
    GachaChances chances{.GachaDefID = std::string(gachaDefID)};
    const auto definition = BalancingManager::Get<GachaDefsBalancingData>().GetDefinitionFromID(gachaDefID);
    if (!definition) {
        Log::Info(LogID::UI, "Could not get gacha definition with id: {0}", gachaDefID);
        return chances;
    }
    const auto step = BalancingManager::Get<GachaStepsBalancingData>().GetDefinitionFromID(definition->GachaStep);
    if (!step || step->NumPulls == 0) return chances;

    const auto& contents = BalancingManager::Get<GachaBucketContentsBalancingData>();
    std::vector<std::pair<int, GachaBucketContentsBalancingData::Rows>> buckets;
    float total = 0;
    for (const auto& bucket : BalancingManager::Get<GachaBucketsBalancingData>().GetDefinitionsFromStepID(step->ID)) {
        auto rows = contents.GetDefinitionsFromBucketID(bucket->ID);
        // The weight of a bucket without rows stays out of the total, so the shares of the others
        // still add up to 1.
        if (rows.empty()) continue;
        total += static_cast<float>(bucket->Weight);
        buckets.emplace_back(bucket->Weight, std::move(rows));
    }
    // Each row gets an equal part of its bucket. With weights 3 and 1, holding two rows and one
    // row, the first two rows get 0.5 * 0.75 = 0.375 each and the third gets 0.25.
    for (const auto& [weight, rows] : buckets) {
        // A cat's row keeps its share of the bucket, but the list names only items.
        const float share = (1.0f / static_cast<float>(rows.size())) * (static_cast<float>(weight) / total);
        for (const auto& row : rows) {
            if (row->ItemID <= 0) continue;
            auto& items = chances.Items;
            const auto same = std::ranges::find(items, row->ItemID, &GachaChances::GachaItemData::ItemID);
            if (same == items.end()) {
                items.push_back({row->ItemID, share, row->MinQuantity, row->MaxQuantity});
                continue;
            }
            // An item listed at 0.375 for 1 to 2 pieces and again at 0.25 for 5 pieces ends as
            // 0.625 for 1 to 5.
            same->Chance += share;
            same->MinItemsToGet = std::min(same->MinItemsToGet, row->MinQuantity);
            same->MaxItemsToGet = std::max(same->MaxItemsToGet, row->MaxQuantity);
        }
    }
    std::ranges::sort(chances.Items, {}, &GachaChances::GachaItemData::ItemID);
    return chances;
}
