#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/presentation/EventThemeDatabase.h"

class PhotoEvent;
class PhotoData;
class TimeModel;

/// One prompt of a photo event: its row, and the colours it was handed when it was first built.
class PhotoEventPrompt {
public:
    using Row = std::shared_ptr<const Balancing::EventData>;

    /// The colour pair is the next of the theme's.
    PhotoEventPrompt(std::shared_ptr<const PhotoEvent> event, Row row, ThemeColour colour);

    /// None for a prompt built while its event was not current.
    const std::shared_ptr<const PhotoEvent>& Event() const { return m_event; }
    const Row& EventData() const { return m_row; }
    /// Also the text key of its name; its description's key ends in "_desc".
    const std::string& PromptID() const { return m_row->PromptID; }
    const std::string& PhotoSpotID() const { return m_row->PhotoSpotID; }
    const ThemeColour& Colour() const { return m_colour; }

private:
    std::shared_ptr<const PhotoEvent> m_event;
    Row m_row;
    ThemeColour m_colour;
};
using PhotoEventPromptPtr = std::shared_ptr<const PhotoEventPrompt>;

/// A photo that the player entered in a photo event, as the server reports it.
class UserEventPhoto {
public:
    /// Every field from the object; a missing key gives its field's "absent" value. Estimates the rating from
    /// "working_score" while the server sends none.
    void LoadFromData(const Json& data, float votesRatioScore);
    static std::shared_ptr<UserEventPhoto> FromData(const Json& data, float votesRatioScore);
    /// The entry of a submission's reply, rated by the balancing's settings; null without one.
    static std::shared_ptr<UserEventPhoto> FromReply(const std::optional<Json>& entry);

    /// Its collection time has come: less than a second is left, by server time. False without one.
    bool IsCollectable() const;
    /// Not collected, and its collection time still to come.
    bool IsPending() const;

    int ID = 0;
    std::string EventID, PromptID;
    bool Collected = false;
    int Presentations = 0;
    int Votes = 0;
    float Rating = 0;
    int Leaderboard = -1;
    std::shared_ptr<TimeModel> CollectionTimeModel;
};
using UserEventPhotoPtr = std::shared_ptr<UserEventPhoto>;

/// One side of a vote pair: another player's entry with its photo, or a photo of one of the game's characters.
class EventVotingData {
public:
    enum class DataSource { Null, User, NPC };

    void LoadFromData(const Json& data, float votesRatioScore);
    /// What the vote sends: {"type": "npc_photo"}, or {"type": "user_photo", "id", "selected"}.
    Json ToDict() const;

    DataSource Source = DataSource::Null;
    std::shared_ptr<const PhotoData> Photo;
    UserEventPhotoPtr UserEventPhotoData;
    std::string UserName;
    std::shared_ptr<const Balancing::NPCEventPhotoData> NPCData;
    bool Selected = false;
};
using EventVotingPair = std::pair<std::shared_ptr<EventVotingData>, std::shared_ptr<EventVotingData>>;

namespace PhotoEventRules {

/// The event ticket, which pays for entries.
inline constexpr int TicketItem = 4001;

/// 2 to 5 stars from a working score and the share of votes so far, as the server rates an entry.
float EstimateRating(float workingScore, int votes, int presentations, float votesRatioScore);
/// The whole percentage of votes, at most 100.
int VotePercentage(int votes, int presentations);
/// What a character's photo shows in place of a percentage.
int CharacterPercentage(int photoID);

/// Which stars of `count` are full, half or empty for a fraction from 0 to 1, rounded to tenths with halves to even.
enum class StarFill { Empty, Half, Full };
std::vector<StarFill> Stars(float fraction, int count);

}  // namespace PhotoEventRules
