/*
 * Keeps which prop stands in which furniture spot. A spot's state lies in two tables: placed_props
 * for a spot with a prop, emptied_spaces for one left bare, and neither for one that still shows
 * its placeholder. Place and Clear move a spot between them so that it is never in both, and then
 * send the whole layout.
 */
#include "server/game/rules/Layout.h"

#include "engine/base/Strings.h"
#include "server/game/rules/Inventory.h"

namespace Server::Layout {

namespace {

const Json& Spot(Call& call, int spaceId) {
    const Json* spot = call.tables.Find("furniture_spot", {{"customization_slot_id", spaceId}});
    if (!spot) throw Refusal(GameError::InvalidSanctuaryID, "No such furniture spot");
    return *spot;
}

// A spot lists its item types with dashes, and one match is enough. A piece that is no number is
// looked up as type -1.
bool Accepts(Call& call, const Json& spot, const Json& item) {
    return std::ranges::any_of(Strings::Split(spot["itemtype_id"].AsString(), '-'), [&](const std::string& type) {
        return call.tables.IsItemOfType(item, Strings::ParseInt(type).value_or(-1));
    });
}

}  // namespace

bool IsPlaced(Call& call, int propId) {
    return call.database.QueryOne("SELECT 1 FROM placed_props WHERE user_id = ? AND prop_id = ?", {call.userId, propId})
        .has_value();
}

// An unknown spot or prop refuses the request rather than giving false.
bool Fits(Call& call, int spaceId, int propId) {
    return Accepts(call, Spot(call, spaceId), Inventory::Item(call, propId));
}

void Place(Call& call, int spaceId, int propId) {
    if (!Accepts(call, Spot(call, spaceId), Inventory::Item(call, propId))) {
        throw Refusal(GameError::InvalidItemID, "The prop does not fit this spot");
    }
    // Owning is a matter of quantity, since a used-up item keeps its row with 0.
    if (Inventory::Quantity(call, propId) < 1) throw Refusal(GameError::ItemNotOwned, "Not one of your props");
    // Both the spot and the prop are unique, so this also takes the prop from wherever it stood, and that spot is
    // then empty rather than back to its placeholder.
    const auto previous =
        call.database.QueryOne("SELECT space_id FROM placed_props WHERE user_id = ? AND prop_id = ? AND space_id != ?",
                               {call.userId, propId, spaceId});
    // Has to be read before the replacement below, which deletes the prop's old row and with it
    // the spot it came from.
    if (previous) {
        call.database.Execute("INSERT OR IGNORE INTO emptied_spaces VALUES (?, ?)",
                              {call.userId, (*previous)[0].Int()});
    }
    // If prop 7 moves from spot 1 to spot 2, this drops both its row for spot 1 and the row of
    // whatever stood in spot 2. Spot 1 is by then marked as emptied, and the displaced prop stands
    // nowhere.
    call.database.Execute("INSERT OR REPLACE INTO placed_props VALUES (?, ?, ?)", {call.userId, spaceId, propId});
    call.database.Execute("DELETE FROM emptied_spaces WHERE user_id = ? AND space_id = ?", {call.userId, spaceId});
    Send(call);
}

void Clear(Call& call, int spaceId) {
    // Called for its refusal of an unknown spot.
    Spot(call, spaceId);
    call.database.Execute("DELETE FROM placed_props WHERE user_id = ? AND space_id = ?", {call.userId, spaceId});
    call.database.Execute("INSERT OR IGNORE INTO emptied_spaces VALUES (?, ?)", {call.userId, spaceId});
    Send(call);
}

// UNION ALL does not merge rows, so a spot in both tables would be sent twice, once with its prop
// and once with -1.
void Send(Call& call) {
    Json::Array spaces;
    for (const auto& row :
         call.database.Query("SELECT space_id, prop_id FROM placed_props WHERE user_id = ? UNION ALL "
                             "SELECT space_id, -1 FROM emptied_spaces WHERE user_id = ? ORDER BY space_id",
                             {call.userId, call.userId})) {
        spaces.push_back(Json::Object{{"space_id", row[0].Int()}, {"prop_id", row[1].Int()}});
    }
    call.reply["sanctuary"] = Json::Object{{"spaces", std::move(spaces)}};
}

}  // namespace Server::Layout
