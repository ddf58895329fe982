/*
 * Moves the signed-in player to another room: a room_id with no row in the room table is refused
 * before the player's row is written, and Layout::Send runs last.
 */
#include "server/game/rules/Layout.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

void Enter(Call& call) {
    const int roomId = call.arguments.Int("room_id");
    if (!call.tables.Find("room", {{"room_id", roomId}})) {
        throw Refusal(GameError::RoomsNoRoomFoundUsingID, "No such room");
    }
    call.database.Execute("UPDATE players SET room_id = ? WHERE user_id = ?", {roomId, call.userId});
    Layout::Send(call);
}

}  // namespace

void AddRoomService(Router& router) {
    router.Add("POST", "room/enter", Enter);
}

}  // namespace Server
