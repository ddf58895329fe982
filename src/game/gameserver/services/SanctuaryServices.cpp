/*
 * Sends the calls that place and build furniture and that enter a room.
 */
#include "game/gameserver/services/SanctuaryServices.h"

namespace VOSK::Online {

AsyncOperationPtr<bool> VOSKSanctuaryService::SetPropInSpace(int spaceID, int propID) {
    // The space is part of the path: prop 7 in space 12 posts prop_id 7 to "prop_space/12".
    return Flag({POST, "prop_space/" + std::to_string(spaceID), {{"prop_id", propID}}});
}

AsyncOperationPtr<VOSKSanctuaryService::BuildPropResult> VOSKSanctuaryService::BuildProp(int blueprintID) {
    return Build({POST, "prop/build", {{"blueprint_id", blueprintID}}});
}

AsyncOperationPtr<VOSKSanctuaryService::BuildPropResult> VOSKSanctuaryService::BeginNUFPropBuild(int propId) {
    return Build({POST, "prop/nuf_build", {{"prop_id", propId}}});
}

AsyncOperationPtr<VOSKSanctuaryService::BuildPropResult> VOSKSanctuaryService::Build(Call call) {
    // Both ways of building end here; the result rests on success alone, and the reply's contents
    // are not read.
    return Record(std::move(call), [](const Request& request) {
        return request.IsSuccessful() ? BuildPropResult::SuccessPropBuiltImmediate : BuildPropResult::Failed;
    });
}

AsyncOperationPtr<bool> VOSKRoomService::EnterRoom(int roomID) {
    return Flag({POST, "enter", {{"room_id", roomID}}});
}

}  // namespace VOSK::Online
