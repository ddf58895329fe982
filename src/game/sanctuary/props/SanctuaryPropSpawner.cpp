/*
 * Holds the list of furniture spots, finds one by id and fills them one after another through
 * their `SpawnProp`. `OnCreate` sorts the spots that were described with the component;
 * `RoomManager::Setup` later appends those of the rooms. It also keeps a shared table of outline
 * shaders, which is emptied when the spawner is destroyed.
 */
#include "game/sanctuary/props/SanctuaryPropSpawner.h"

#include <algorithm>
#include <map>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/render/Shader.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/rooms/RoomManager.h"

namespace {

Resettable<std::map<std::shared_ptr<Shader>, std::shared_ptr<Shader>>> s_outlineShaderMap;

}  // namespace

VELMORA_TYPE(SanctuaryPropSpawner)

void SanctuaryPropSpawner::Describe(Type<SanctuaryPropSpawner>& type) {
    type.Optional("propSpaces", &SanctuaryPropSpawner::m_propSpaces);
}

void SanctuaryPropSpawner::OnCreate() {
    GameContext::Instance()->SanctuaryPropSpawner = this;
    // Spots with an equal order keep the sequence in which they were described.
    std::ranges::stable_sort(m_propSpaces, {}, [](const auto& space) { return space->NavOrder(); });
}

void SanctuaryPropSpawner::OnDestroy() {
    s_outlineShaderMap->clear();
}

std::shared_ptr<Shader> SanctuaryPropSpawner::GetOutlineShader(const std::shared_ptr<Shader>& originalShader) {
    // Looking up a new shader inserts an empty entry, which the next lines fill through the
    // reference. "Glass" gets "Glass Outline" if that exists, otherwise itself; either result is
    // kept, so the search by name is not repeated.
    std::shared_ptr<Shader>& outline = (*s_outlineShaderMap)[originalShader];
    if (!outline) outline = Shader::TryFind(originalShader->Name() + " Outline");
    if (!outline) outline = originalShader;
    return outline;
}

Handle<SanctuaryPropSpace> SanctuaryPropSpawner::GetPropSpace(int spaceID) const {
    for (const auto& space : m_propSpaces) {
        if (space && space->ID() == spaceID) return space;
    }
    Log::Warning(LogID::DATA, "[SanctuaryPropSpawner] No SanctuaryPropSpace with ID[{0}] was found", spaceID);
    return nullptr;
}

// The list is taken by value: the routine runs over many frames, while the member it was copied
// from may grow.
Routine SanctuaryPropSpawner::SpawnProps(Spaces spaces, std::function<bool(const SanctuaryPropSpace&)> filter) {
    for (int i = 0; i < std::ssize(spaces); ++i) {
        // Checked at each turn, since a spot can be destroyed while an earlier one loads.
        if (!spaces[i]) {
            Log::Error(LogID::SANCTUARY, "Prop space at index {0} is null? Did it get destroyed somehow?", i);
        } else if (!filter || filter(*spaces[i])) {
            co_await spaces[i]->SpawnProp(true, false);
        }
    }
}

Routine SanctuaryPropSpawner::SpawnAllFurniture() const {
    // The filter runs when a spot's turn comes, so a room unlocked in the meantime is included. A
    // spot that belongs to no room is skipped.
    return SpawnProps(m_propSpaces, [](const SanctuaryPropSpace& space) {
        return GameContext::Instance()->RoomManager->IsRoomForSpaceUnlocked(space);
    });
}

void SanctuaryPropSpawner::EnsureIntroAnimsFinished() const {
    for (const auto& space : m_propSpaces) {
        if (space) space->EnsureIntroAnimFinished();
    }
}
