/*
 * Answers what a pair of cats would cost, how long they would breed and what their kittens may
 * look like. Pair data comes from the cache, else from a local calculation out of the balancing
 * tables, else from the server; offspring previews come from the server. A caller gets an
 * operation that may already be complete. Open requests wait in pending lists until the matching
 * message arrives, loads the stored record and completes the operation. Mother and father ids
 * together form the key throughout, in that order.
 */
#include "game/breeding/BreedingPairDataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CatScoreTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/GuestCatData.h"
#include "lib/backend/core/Helpers.h"

VELMORA_TYPE(BreedingPairDataManager)

using Ombrel::Solvane::Helpers::ValueOr;
using namespace VOSK::Online;

namespace {

/// Replaced whole when the payload has the list, kept as it was otherwise.
void LoadColours(const Json& data, std::string_view key, std::vector<std::pair<int, float>>& colours) {
    // A payload without the list must not wipe weights that an earlier message brought.
    if (!data.Contains(key) || !data[key].IsArray()) return;
    colours.clear();
    for (const Json& entry : data[key].Elements()) {
        colours.emplace_back(ValueOr(entry, "colour_id", -1), static_cast<float>(ValueOr(entry, "weight", -1)));
    }
    // A strict order: by weight, then by colour, so that equal weights keep one order however they came.
    std::ranges::sort(colours, [](const auto& a, const auto& b) {
        // Weights 20, 50 and 20 for colours 7, 3 and 5 give the order 3, 5, 7.
        // GetColourWeightAndIndex relies on equal weights standing side by side.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
}

}  // namespace

// Used for locally calculated pairs, which have no colour or gene lists: until a server message
// loads them, lookups give a weight or chance of 0.
BreedingPairData::BreedingPairData(int motherID, int fatherID, int cost, CurrencyType currencyType, int timerSecs)
    : m_motherID(motherID), m_fatherID(fatherID), m_cost(cost), m_currencyType(currencyType), m_timerSecs(timerSecs) {}

// Needs no record, so the message handlers can read the key first and then find or create the
// record to load.
std::pair<int, int> BreedingPairData::LoadCatIDs(const Json& data) {
    return {ValueOr(data, "mother_id", -1), ValueOr(data, "father_id", -1)};
}

void BreedingPairData::Load(const Json& data) {
    std::tie(m_motherID, m_fatherID) = LoadCatIDs(data);
    LoadColours(data, "primary_colours", m_primaryColourWeights);
    LoadColours(data, "secondary_colours", m_secondaryColourWeights);
    m_cost = ValueOr(data, "breed_cost", -1);
    // An absent currency keeps the present one, unlike the cost and the timer, which fall to -1
    // when missing.
    if (data.Contains("currency_type")) m_currencyType = static_cast<CurrencyType>(ValueOr(data, "currency_type", 1));
    m_timerSecs = ValueOr(data, "breeding_timer", -1);
    if (data.Contains("gene_chances") && data["gene_chances"].IsArray()) {
        m_geneIDChances.clear();
        for (const Json& entry : data["gene_chances"].Elements()) {
            m_geneIDChances.emplace_back(ValueOr(entry, "id", -1), ValueOr(entry, "chance", -1.0f));
        }
        // With the chance as second key, duplicates have a fixed order too. GetGeneIDChance takes
        // the first match, so gene 4 listed with 0.3 and 0.1 gives 0.1.
        std::ranges::sort(m_geneIDChances, [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        });
    }
}

std::pair<float, int> BreedingPairData::GetColourWeightAndIndex(bool primaryColour, int colourID) const {
    const auto& colours = primaryColour ? m_primaryColourWeights : m_secondaryColourWeights;
    int rank = -1;
    std::optional<float> previous;
    for (const auto& [id, weight] : colours) {
        // The rank grows only when the weight changes, so equals share one: weights 50, 20, 20, 10
        // rank 0, 1, 1, 2. The empty optional differs from any weight, which takes the first
        // colour from -1 to 0.
        if (previous != weight) ++rank;
        previous = weight;
        if (id == colourID) return {weight, rank};
    }
    // An unlisted colour gets the largest rank, so it sorts behind every listed one.
    return {0.0f, INT_MAX};
}

float BreedingPairData::GetGeneIDChance(int geneID) const {
    const auto found = std::ranges::find(m_geneIDChances, geneID, &std::pair<int, float>::first);
    return found == m_geneIDChances.end() ? 0.0f : found->second;
}

void BreedingPairOffspringPreviewData::Load(const Json& data) {
    std::tie(m_motherID, m_fatherID) = LoadCatIDs(data);
    if (!data.Contains("offspring") || !data["offspring"].IsArray()) return;
    m_offspringData.clear();
    for (const Json& entry : data["offspring"].Elements()) {
        auto& slot = m_offspringData.emplace_back();
        // The slot is added before this check and stays empty for an entry that is not a string,
        // so each kitten keeps its place in the list.
        if (!entry.IsString()) continue;
        slot.emplace();
        slot->Load(entry.AsString());
    }
}

void BreedingPairDataManager::Describe(Type<BreedingPairDataManager>&) {}

void BreedingPairDataManager::OnCreate() {
    GameContext::Instance()->BreedingPairDataManager = this;
    MessageDispatcher::Instance()->AddMessageHandler("breeding_pair", this,
                                                     &BreedingPairDataManager::OnBreedingPairDataReceived);
    MessageDispatcher::Instance()->AddMessageHandler("preview_offspring", this,
                                                     &BreedingPairDataManager::OnBreedingPairOffspringDataReceived);
}

void BreedingPairDataManager::OnDestroy() {
    // Another manager may have registered since; its entry must survive this one's end.
    if (GameContext::Instance()->BreedingPairDataManager.Get() == this) {
        GameContext::Instance()->BreedingPairDataManager = nullptr;
    }
}

VOSKBreedingPairDataService* BreedingPairDataManager::Service() {
    // Found when first needed, once the online services are there.
    if (!m_breedingPairDataService) m_breedingPairDataService = GetService<VOSKBreedingPairDataService>();
    return m_breedingPairDataService;
}

BreedingPairDataManager::PairDataPtr BreedingPairDataManager::FindPairData(int motherID, int fatherID) const {
    const auto found = std::ranges::find_if(m_breedingPairData, [&](const PairDataPtr& pair) {
        // The roles matter: a record for mother 1 and father 2 does not answer for mother 2 and
        // father 1.
        return pair->MotherID() == motherID && pair->FatherID() == fatherID;
    });
    return found == m_breedingPairData.end() ? nullptr : *found;
}

AsyncOperationPtr<BreedingPairDataManager::PairDataPtr> BreedingPairDataManager::GetPairData(int motherID,
                                                                                             int fatherID) {
    auto operation = AsyncOperation<PairDataPtr>::Create();
    if (const auto cached = FindPairData(motherID, fatherID)) {
        // Complete before the caller receives it, so callers must cope with an operation that has
        // already finished.
        operation->CompleteWithData(cached);
        return operation;
    }
    const VOSKUser* user = VOSKUser::Current();
    const CatPtr mother = user ? user->GetCat(motherID) : nullptr;
    const CatPtr father = user ? user->GetCat(fatherID) : nullptr;
    // Without both records there is nothing to work it out from: the server is asked instead.
    if (mother && father) {
        // Null means that the score has no balancing row; control then falls through to the server
        // request.
        if (auto calculated = CalculatePairData(*mother, *father)) {
            // Stored so that the next call finds it. A later server message for the pair loads
            // into this same object.
            m_breedingPairData.push_back(calculated);
            operation->CompleteWithData(std::move(calculated));
            return operation;
        }
    }
    // If the pair is already being asked for, the operation made above is dropped and the lookup
    // below returns the earlier one. Two callers then share one request and one answer.
    RetrievePairData(motherID, fatherID, operation);
    const auto pending = std::ranges::find_if(m_pendingPairRequests, [&](const PendingPairDataRequest& request) {
        return request.MotherID == motherID && request.FatherID == fatherID;
    });
    return pending->AsyncOp;
}

void BreedingPairDataManager::RetrievePairData(int motherID, int fatherID,
                                               const AsyncOperationPtr<PairDataPtr>& operation) {
    const bool asked = std::ranges::any_of(m_pendingPairRequests, [&](const PendingPairDataRequest& request) {
        return request.MotherID == motherID && request.FatherID == fatherID;
    });
    if (asked) return;
    Service()->GetBreedingPairData(motherID, fatherID);
    // GetPairData looks this entry up straight afterwards and uses it without an end check, so a
    // pair must always be in the list when this method returns.
    m_pendingPairRequests.push_back({motherID, fatherID, operation});
}

AsyncOperationPtr<BreedingPairDataManager::PreviewPtr> BreedingPairDataManager::GetPairOffspringPreviewData(
    int motherID, int fatherID, int totalOffspring) {
    const auto pending =
        std::ranges::find_if(m_pendingOffspringRequests, [&](const PendingOffspringDataRequest& request) {
            return request.MotherID == motherID && request.FatherID == fatherID &&
                   request.TotalOffspring == totalOffspring;
        });
    // Only an open request is shared; a stored preview is never returned from here, so each later
    // call asks the server again. The count is part of the match: asking for 3 and then 5 kittens
    // sends two requests.
    if (pending != m_pendingOffspringRequests.end()) return pending->AsyncOp;
    auto operation = AsyncOperation<PreviewPtr>::Create();
    Service()->GetBreedingPairOffspringData(motherID, fatherID, totalOffspring);
    m_pendingOffspringRequests.push_back({motherID, fatherID, totalOffspring, operation});
    return operation;
}

BreedingPairDataManager::PairDataPtr BreedingPairDataManager::CalculatePairData(const CatData& mother,
                                                                                const CatData& father) {
    // The average of both scores, rounded down to reach a whole row id: 7 and 8 give 7.5 and so
    // row 7.
    const int score = static_cast<int>(std::floor((GetCatScore(mother) + GetCatScore(father)) * 0.5f));
    const auto row = BalancingManager::Get<CatScoreBalancingData>().GetDataFromID(score);
    if (!row) {
        Log::Error(LogID::CORE, "Could not Calculate pair. Missing cat score with is {0}", score);
        return nullptr;
    }
    // A visiting mother's stay decides the price, otherwise the father's. Without a guest the soft
    // currency price applies.
    const auto guest = mother.IsVisitorCat() ? mother.GuestData() : father.GuestData();
    const bool premium = guest && guest->UsePC();
    const int premiumOverride = premium ? guest->PCOverride() : -1;
    const float multiplier = BalancingSettings::Current().Breeding.BreedingTimeMultiplier;
    const int scaled = static_cast<int>(multiplier * static_cast<float>(row->BreedingTimerSecs));
    // Rounds down to whole minutes with a floor of five seconds: 130 seconds become 120, while 45
    // become 0 and are raised to 5.
    const int timer = std::max(5, 60 * (scaled / 60));
    const int premiumCost = guest && guest->IsSpecial() ? row->BreedingCostPCSpecialGuest : row->BreedingCostPC;
    // The guest's own price counts from 1 upwards; 0 or less means the table's premium price,
    // which has a separate column for special guests.
    const int cost = premium ? (premiumOverride < 1 ? premiumCost : premiumOverride) : row->BreedingCostSC;
    return std::make_shared<BreedingPairData>(mother.ID(), father.ID(), cost,
                                              premium ? CurrencyType::Premium : CurrencyType::Soft, timer);
}

int BreedingPairDataManager::GetGeneID(const CatData& cat, const Balancing::GeneTypeData& geneType) {
    const GeneType type = geneType.GetGeneType();
    if (const auto gene = cat.Genes().GetGeneDataOfType(type, false)) return gene->ID;
    // A type without a gene is scored by its default gene, so it still adds to the sum.
    return BalancingSettings::Current().DefaultGenes.GetDefaultGeneFromType(type);
}

float BreedingPairDataManager::GetCatScore(const CatData& cat) {
    const auto& typeRows = BalancingManager::Get<GeneTypeBalancingData>().Data();
    // Guards the front() below, which needs at least one row.
    if (typeRows.empty()) return 0;
    std::vector<int> geneIDs;
    for (const auto& typeRow : typeRows) geneIDs.push_back(GetGeneID(cat, *typeRow));
    // Each gene row counts once, under its own type's weight.
    auto typeRow = typeRows.front();
    float sum = 0;
    for (const auto& gene : BalancingManager::Get<GeneBalancingData>().Data()) {
        if (std::ranges::find(geneIDs, gene->ID) == geneIDs.end()) continue;
        const auto ownType = std::ranges::find(typeRows, gene->Type, &Balancing::GeneTypeData::ID);
        if (ownType != typeRows.end()) typeRow = *ownType;
        // Weight times rarity, summed: weight 0.5 with rarity 4 and weight 1 with rarity 3 give 2
        // + 3 = 5.
        sum += typeRow->GeneWeighting * static_cast<float>(gene->Rarity);
    }
    return sum;
}

void BreedingPairDataManager::OnBreedingPairDataReceived(const Json::Object& data) {
    const auto [motherID, fatherID] = BreedingPairData::LoadCatIDs(data);
    PairDataPtr record = FindPairData(motherID, fatherID);
    // The record is stored even when nobody is waiting for it, so data that the server sends
    // unasked still fills the cache.
    if (!record) record = m_breedingPairData.emplace_back(std::make_shared<BreedingPairData>());
    record->Load(data);
    const auto pending = std::ranges::find_if(m_pendingPairRequests, [&](const PendingPairDataRequest& request) {
        return request.MotherID == motherID && request.FatherID == fatherID;
    });
    if (pending == m_pendingPairRequests.end()) return;
    // The operation is copied and its entry erased before it completes. Whoever waits may ask for
    // another pair at once, which changes the list and would leave the iterator invalid.
    const auto operation = pending->AsyncOp;
    m_pendingPairRequests.erase(pending);
    operation->CompleteWithData(record);
}

void BreedingPairDataManager::OnBreedingPairOffspringDataReceived(const Json::Object& data) {
    const auto [motherID, fatherID] = BreedingPairOffspringPreviewData::LoadCatIDs(data);
    const auto stored = std::ranges::find_if(m_breedingPairOffspringPreviewData, [&](const PreviewPtr& preview) {
        return preview->MotherID() == motherID && preview->FatherID() == fatherID;
    });
    const PreviewPtr preview =
        stored != m_breedingPairOffspringPreviewData.end()
            ? *stored
            : m_breedingPairOffspringPreviewData.emplace_back(std::make_shared<BreedingPairOffspringPreviewData>());
    // Loaded in place, so holders of an earlier preview of this pair see the new kittens as well.
    preview->Load(data);
    const auto pending =
        std::ranges::find_if(m_pendingOffspringRequests, [&](const PendingOffspringDataRequest& request) {
            return request.MotherID == motherID && request.FatherID == fatherID;
        });
    if (pending == m_pendingOffspringRequests.end()) return;
    const auto operation = pending->AsyncOp;
    // Erased before completion for the same reason as with pair data: a waiting caller may start a
    // new request straight away.
    m_pendingOffspringRequests.erase(pending);
    operation->CompleteWithData(preview);
}
