/*
 * Converts limited-time events and their leaderboards to and from Json. PopulateFromDataTree and
 * GenerateDataTree use the same keys, so an event written to the save can be read back by the code
 * that reads server replies. The raw times stay in seconds and become DateTime values only when
 * asked for.
 */
#include "lib/backend/services/events/LimitedTimeEvent.h"

#include "engine/base/Enum.h"
#include "engine/base/Format.h"
#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane::Services {

VELMORA_ENUM(LimitedTimeEvent::LTEType, Unknown, AllianceEvent, UserEvent)

std::optional<LimitedTimeEvent::LTELeaderboard> LimitedTimeEvent::LTELeaderboard::CreateFromDataTree(
    const Json& dataTree) {
    // A leaderboard needs both a numeric id and a name; without either one there is no result.
    const auto id = Read<int>(dataTree, "id");
    if (!id || !dataTree["name"].IsString()) return std::nullopt;
    return LTELeaderboard{*id, dataTree["name"].AsString()};
}

Json LimitedTimeEvent::LTELeaderboard::ToDataTree() const {
    return Json::Object{{"id", ID}, {"name", Name}};
}

std::string LimitedTimeEvent::LTELeaderboard::ToString() const {
    return Format("[LTELeaderboard: ID={0}, Name={1}]", ID, Name);
}

std::shared_ptr<LimitedTimeEvent> LimitedTimeEvent::CreateFromDataTree(const Json& dataTree) {
    auto event = std::make_shared<LimitedTimeEvent>();
    return event->PopulateFromDataTree(dataTree) ? event : nullptr;
}

bool LimitedTimeEvent::PopulateFromDataTree(const Json& dataTree) {
    const auto id = Read<int>(dataTree, "id");
    const auto type = Read<int>(dataTree, "type");
    // All required fields are checked before the first assignment, so a bad record cannot leave
    // the event half filled.
    if (!id || !type || !dataTree["hash"].IsString() || !dataTree["data"].IsObject()) return false;

    ID = *id;
    Hash = dataTree["hash"].AsString();
    Data = dataTree["data"].AsObject();
    // An absent time falls back to the field's present value, which is 0 in a new event.
    StartTimeRaw = Helpers::ValueOr(dataTree, "start_time", StartTimeRaw);
    EndTimeRaw = Helpers::ValueOr(dataTree, "end_time", EndTimeRaw);
    Type = static_cast<LTEType>(*type);
    // The cast accepts any number, so values without a member are folded into Unknown here. A type
    // of 257 stays AllianceEvent, while 300 becomes Unknown and is written back as 0.
    if (Type != LTEType::AllianceEvent && Type != LTEType::UserEvent) Type = LTEType::Unknown;
    Leaderboards = ReadEach(dataTree["leaderboards"], LTELeaderboard::CreateFromDataTree);
    Rewards = ReadEach(dataTree["rewards"], Reward::CreateFromDataTree);
    return true;
}

Json LimitedTimeEvent::GenerateDataTree() const {
    // A key renamed here must also be renamed in PopulateFromDataTree. If id, hash, data or type
    // were missing, the stored event would be rejected when it is loaded.
    Json tree = Json::Object{{"id", ID},
                             {"hash", Hash},
                             {"data", Data},
                             {"type", EnumValue(Type)},
                             {"start_time", StartTimeRaw},
                             {"end_time", EndTimeRaw}};
    // The key is created by the first append, so an event without leaderboards is written without
    // it. The same goes for the rewards.
    for (const LTELeaderboard& leaderboard : Leaderboards) tree["leaderboards"].Append(leaderboard.ToDataTree());
    for (const Reward& reward : Rewards) tree["rewards"].Append(reward.ToDataTree());
    return tree;
}

std::string LimitedTimeEvent::ToString() const {
    constexpr std::string_view Pattern = "MMMM dd, yyyy H:mm:ss zzz";
    return Format("[LimitedTimeEvent: ID={0}, Type={1}, StartTime={2}, EndTime={3}, Data={4}, Hash={5}]", ID,
                  EnumName(Type), StartTime().ToString(Pattern), EndTime().ToString(Pattern), Json(Data), Hash);
}

DateTime LimitedTimeEvent::StartTime() const {
    return Helpers::EpochTimeToUTCTime(StartTimeRaw);
}

DateTime LimitedTimeEvent::EndTime() const {
    // An end time of 0 gives the start of 1970, which counts as past in any comparison with the
    // current time.
    return Helpers::EpochTimeToUTCTime(EndTimeRaw);
}

}  // namespace Ombrel::Solvane::Services
