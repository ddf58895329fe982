/*
 * Declares the services for furnishing the sanctuary and for moving between its rooms.
 */
#pragma once

#include "game/gameserver/VOSKOnlineService.h"

// The rooms and their furniture.

namespace VOSK::Online {

class VOSKSanctuaryService : public VOSKOnlineService {
public:
    enum class BuildPropResult { Failed, SuccessPropBuiltImmediate };

    std::string_view ServiceURLName() const override { return "sanctuary"; }

    AsyncOperationPtr<bool> SetPropInSpace(int spaceID, int propID);
    AsyncOperationPtr<BuildPropResult> BuildProp(int blueprintID);
    /// The tutorial's first piece of furniture.
    AsyncOperationPtr<BuildPropResult> BeginNUFPropBuild(int propId);

private:
    // Shared by BuildProp, which takes a blueprint's id, and BeginNUFPropBuild, which takes a
    // prop's id; the two ids go out under different keys and paths.
    AsyncOperationPtr<BuildPropResult> Build(Call call);
};

class VOSKRoomService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "room"; }

    AsyncOperationPtr<bool> EnterRoom(int roomID);
};

}  // namespace VOSK::Online
