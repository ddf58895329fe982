/*
 * Turns the badge record into JSON text and back. Both directions must use the same keys, spelled
 * exactly as they are, or a stored field would be lost on the next load.
 */
#include "game/hud/badges/PropBadgingData.h"

#include "engine/base/Json.h"

namespace {

std::vector<int> ReadIDs(const Json& list) {
    std::vector<int> ids;
    for (const Json& id : list.Elements()) {
        // An element that is not a number is skipped, so one bad entry does not cost the rest of
        // the list.
        if (id.IsNumber()) ids.push_back(id.AsInt());
    }
    return ids;
}

}  // namespace

std::optional<PropBadgingData> PropBadgingData::FromJson(std::string_view text) {
    const Json json = Json::Parse(text);
    if (!json.IsObject()) return std::nullopt;
    // Designated initialisers must follow the order in which the struct declares its fields.
    return PropBadgingData{
        .SlotNew = ReadIDs(json["SlotNew"]),
        .PropNew = ReadIDs(json["PropNew"]),
        .FrameCount = json["FrameCount"].BoolOr(false),
        .FrameBadgePropIds = ReadIDs(json["FrameBadgePropIds"]),
        .FrameNew = json["FrameNew"].BoolOr(false),
        .SeenBuilablePropIDs = ReadIDs(json["SeenBuilablePropIDs"]),
    };
}

std::string PropBadgingData::ToJson() const {
    const Json json = Json::Object{
        {"FrameNew", FrameNew},
        {"SlotNew", SlotNew},
        {"PropNew", PropNew},
        {"FrameCount", FrameCount},
        {"FrameBadgePropIds", FrameBadgePropIds},
        {"SeenBuilablePropIDs", SeenBuilablePropIDs},
    };
    return json.Dump();
}
