/*
 * Keeps a copy of the server's layout, a map from spot id to prop id, and answers questions about
 * it. The map changes only in `OnSanctuaryReceived`, which `OnFirstFrame` registers for
 * "sanctuary" messages; listeners then hear `OnSanctuaryUpdated`. The request methods hand over to
 * `VOSKSanctuaryService` and leave the map alone.
 */
#include "game/sanctuary/props/SanctuaryManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "lib/backend/core/Helpers.h"

using VOSK::Online::GetService;
using VOSK::Online::VOSKSanctuaryService;

VELMORA_TYPE(SanctuaryManager)

void SanctuaryManager::OnCreate() {
    GameContext::Instance()->SanctuaryManager = this;
}

void SanctuaryManager::OnFirstFrame() {
    VOSK::Online::MessageDispatcher::Instance()->AddMessageHandler("sanctuary", this,
                                                                   &SanctuaryManager::OnSanctuaryReceived);
}

void SanctuaryManager::OnSanctuaryReceived(const Json::Object& message) {
    const Json* spaces = message.Find("spaces");
    // The whole list is checked before the map is touched, so a malformed message keeps the last
    // layout and raises no event. An empty list passes and empties the layout.
    if (!spaces || !spaces->IsArray() || !std::ranges::all_of(spaces->AsArray(), &Json::IsObject)) {
        return Log::Error(LogID::SANCTUARY, "Ignoring a sanctuary message without a list of spaces");
    }

    using Ombrel::Solvane::Helpers::ValueOr;
    m_spaces.clear();
    // A space named twice takes the last prop given for it.
    for (const Json& space : spaces->AsArray()) {
        m_spaces.insert_or_assign(ValueOr(space.AsObject(), "space_id", -1), ValueOr(space.AsObject(), "prop_id", -1));
    }
    OnSanctuaryUpdated.Raise();
}

// An entry of -1 still counts as found. With a layout of {7: -1}, spot 7 gives -1 and stays empty,
// while an unlisted spot 8 gives its placeholder.
int SanctuaryManager::GetSpacePropID(const SanctuaryPropSpace& propSpace) const {
    const auto found = m_spaces.find(propSpace.ID());
    return found != m_spaces.end() ? found->second : propSpace.PlaceholderPropID();
}

// Looks at the layout alone: a prop that stands somewhere merely as a placeholder does not count.
bool SanctuaryManager::IsPropInUse(int id) const {
    return std::ranges::any_of(m_spaces, [id](const auto& space) { return space.second == id; });
}

// Each entry starts with a line break, so the list can follow a heading directly.
std::string SanctuaryManager::GetDebugActivePropsList() const {
    std::string list;
    for (const auto& [spaceID, propID] : m_spaces) {
        const auto prop = Data::PropDatabase::Instance()->GetPropByID(propID);
        list += '\n' + (prop ? Format("{0} - {1}", propID, prop->Name()) : Format("no prop in space: {0}", spaceID));
    }
    return list;
}

AsyncOperationPtr<bool> SanctuaryManager::SetPropInSpace(int spaceID, int propID) const {
    return GetService<VOSKSanctuaryService>()->SetPropInSpace(spaceID, propID);
}

AsyncOperationPtr<SanctuaryManager::BuildPropResult> SanctuaryManager::BeginPropBuild(
    const Balancing::BlueprintData& blueprintData) const {
    return GetService<VOSKSanctuaryService>()->BuildProp(blueprintData.BlueprintID);
}

AsyncOperationPtr<SanctuaryManager::BuildPropResult> SanctuaryManager::BeginNUFPropBuild(int propID) const {
    return GetService<VOSKSanctuaryService>()->BeginNUFPropBuild(propID);
}
