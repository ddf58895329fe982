/*
 * Posts a milestone's number to the server as "skip_to" and, when the request ends, turns the
 * reply into text replacements for the tutorial: two tags of the built item, and the name and a
 * tag of the bred cat. The two parts of the reply are handled independently, so either can be
 * absent.
 */
#include "game/tutorial/DebugNUFService.h"

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/model/cats/CatData.h"

namespace VOSK::Online {

int VOSKDebugNUFService::MilestoneValue(std::string_view skipTo) {
    using enum DebugNUFMilestones;
    static constexpr std::pair<std::string_view, DebugNUFMilestones> Names[] = {
        {"Step01", Step01}, {"Step02", Step02}, {"Step03", Step03}, {"Step04", Step04},
        {"Step05", Step05}, {"CON", CON},       {"ALL", ALL}};
    // Names must match exactly and are tried before numbers: "Step03" gives 3, "CON" gives 10, "7"
    // gives 7 although no milestone has that value, and "step03" is neither and ends as ALL, 20.
    for (const auto& [name, milestone] : Names)
        if (name == skipTo) return static_cast<int>(milestone);
    if (const auto number = Strings::ParseInt(skipTo)) return *number;
    return static_cast<int>(DebugNUFMilestones::ALL);
}

AsyncOperationPtr<> VOSKDebugNUFService::SkipNUF(const std::string& skipTo) {
    m_skipTo = skipTo;
    Log::Info(LogID::NUF, "Skipping NUF to {0}", skipTo);
    return Plain({POST, "", {{"skip_to", std::to_string(MilestoneValue(skipTo))}}},
                 [this](const Request& finished) { OnSkipped(finished); });
}

void VOSKDebugNUFService::OnSkipped(const Request& request) const {
    Log::Info(LogID::NUF, "Finished skipping to {0}", m_skipTo);
    Log::Info(LogID::SERVER_API, "Debug nuf complete in {0}sec", request.RunTime());
    const Json& reply = request.SuccessData();
    const auto& replacements = GameContext::Instance()->StringReplacementManager;
    if (reply.Contains("nuf_prop_build")) {
        // A value that is not a number is looked up as -1. An item that isn't found registers
        // nothing and logs nothing.
        const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(reply["nuf_prop_build"].IntOr(-1));
        // Index 4 is read below, so five tags are the least that will do; with fewer, neither tag
        // is registered.
        if (item && item->CombinedTags.size() < 5) {
            Log::Error(LogID::CONVERSATIONS, "Less than the expected number of tags on built NUF item!");
        } else if (item && replacements) {
            // The numbering runs backwards: the first tag text takes the fifth tag and the second
            // takes the fourth. A fifth tag of 12 would give "items.type_12".
            replacements->RegisterStringReplacement("[NUF.FurnitureTag01]",
                                                    Format("items.type_{0}", item->CombinedTags[4]));
            replacements->RegisterStringReplacement("[NUF.FurnitureTag02]",
                                                    Format("items.type_{0}", item->CombinedTags[3]));
        }
    }
    if (reply["nuf_breed_cat"].IsObject() && replacements) {
        CatData cat;
        cat.Load(reply["nuf_breed_cat"]);
        replacements->RegisterStringReplacement("[NUF.FirstCatName]", cat.Name());
        // Only the Pattern gene supplies the tag. If it is unknown or has no tags, the cat's name
        // is still registered and the tag is not.
        const auto gene = BalancingManager::Get<GeneBalancingData>().GetByID(cat.Genes().GetGeneID(GeneType::Pattern));
        if (gene && !gene->GeneTags.empty())
            replacements->RegisterStringReplacement("[NUF.CatTag01]", Format("items.type_{0}", gene->GeneTags.front()));
    }
}

}  // namespace VOSK::Online
