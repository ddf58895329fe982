#pragma once

#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

struct RoomsData : BalancingDataBaseData {
    int RoomID = -1;
    /// The item type that marks the room's furniture.
    int Tag = -1;
    /// Played on the first visit, unless empty.
    std::string ConversationID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class RoomBalancingData : public BalancingTable<Balancing::RoomsData> {
public:
    using RoomsData = Balancing::RoomsData;

    RoomBalancingData();

    /// Logs a miss.
    RowPtr GetRoomFromID(int roomID) const;
};
