/*
 * Loads the rooms, ordered by id, and finds one by that id.
 */
#include "game/balancing/content/RoomTable.h"

#include "game/app/LogID.h"

using namespace Balancing;

void RoomsData::Describe(Columns& columns) {
    columns.Number("room_id", RoomID, 0).Number("tag", Tag, 0).Text("conversation_id", ConversationID);
}

void RoomsData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(RoomID);
}

RoomBalancingData::RoomBalancingData() : BalancingTable({"room", "Room"}) {}

// A miss is logged here, but null is still returned, so the caller has to test the result before
// using it.
RoomBalancingData::RowPtr RoomBalancingData::GetRoomFromID(int roomID) const {
    const auto room = FindFirst(&RoomsData::RoomID, roomID);
    if (!room) {
        Log::Error(LogID::DATA, "[RoomBalancingData] Missing room with id: {0}", roomID);
    }
    return room;
}
