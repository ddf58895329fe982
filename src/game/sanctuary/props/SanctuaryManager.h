#pragma once

#include <map>

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/gameserver/services/SanctuaryServices.h"
#include "game/model/items/IPlacedProps.h"

class SanctuaryPropSpace;
namespace Balancing {
struct BlueprintData;
}

/// Which prop stands in which furniture spot, as the game server last said. A request's reply has been applied by the
/// time its operation completes.
class SanctuaryManager : public Component, public IPlacedProps {
public:
    using BuildPropResult = VOSK::Online::VOSKSanctuaryService::BuildPropResult;

    /// Prop ids by spot id.
    const std::map<int, int>& Spaces() const { return m_spaces; }
    /// The spot's placeholder when the layout does not name it.
    int GetSpacePropID(const SanctuaryPropSpace& propSpace) const;
    bool IsPropInUse(int id) const override;
    std::string GetDebugActivePropsList() const;

    AsyncOperationPtr<bool> SetPropInSpace(int spaceID, int propID) const;
    AsyncOperationPtr<BuildPropResult> BeginPropBuild(const Balancing::BlueprintData& blueprintData) const;
    /// The tutorial's free build.
    AsyncOperationPtr<BuildPropResult> BeginNUFPropBuild(int propID) const;

    Event<> OnSanctuaryUpdated;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void OnSanctuaryReceived(const Json::Object& message);

    std::map<int, int> m_spaces;
};
