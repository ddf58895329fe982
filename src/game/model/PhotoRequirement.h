#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Enum.h"

class Mission;
class PhotoEvent;
class Trend;
namespace Balancing {
struct EventData;
struct PhotoNodeData;
}  // namespace Balancing

/// What the photo that the player is composing must show, and where it is submitted.
struct PhotoRequirement {
    enum class RequirementSource { None, Trend, PhotoNode, PhotoEvent };

    /// For a saga node: `ID` is the node's order id, the required tags its visible tags and then its required themes,
    /// the optional ones its hidden tags and then its optional themes.
    static std::shared_ptr<PhotoRequirement> FromPhotoNode(int mapNodeOrderID, const Balancing::PhotoNodeData& node);
    /// For a photo event's prompt: `ID` is the event's id and the submission its prompt's; no tags, and the event's end
    /// as its expiry.
    static std::shared_ptr<PhotoRequirement> FromEventPrompt(const PhotoEvent& event,
                                                             const Balancing::EventData& prompt);
    /// For a trend: `ID` is the trend's id and the submission its unique id; its tags, all of them scoring, and its end
    /// as its expiry.
    static std::shared_ptr<PhotoRequirement> FromTrend(const Trend& trend);
    /// For a mission: the tags of its last photo-list objective, no expiry. Null, and logged, for a mission that the
    /// player's missions hold no objectives of.
    static std::shared_ptr<PhotoRequirement> FromMission(const Mission& mission);
    /// Tag ids from "12-7-x-3", skipping what is no number.
    static void SplitString(std::string_view text, std::vector<int>& list);

    /// Whether it is for a saga node that the player has completed.
    bool IsNodeCompleted() const;
    /// The tags by which cats and props are ranked for it. The optional ones count once its node is completed.
    std::vector<int> GetPowerTags() const;
    /// False without an end time.
    bool IsExpired() const;
    /// Whether its optional tags may be shown: not for a saga node that the player has never tried.
    bool HiddenTagsUnlocked() const;
    /// The scheduled trend, or the player's mission, that it was made from; null for any other, or when it is gone.
    std::shared_ptr<Trend> GetTrend() const;
    std::shared_ptr<Mission> GetMissionTask() const;

    int ID = -1;
    std::string SubmissionID;
    RequirementSource Source = RequirementSource::None;
    std::vector<int> RequiredTags;
    std::vector<int> OptionalTags;
    /// How many of the leading required tags score; the rest are themes.
    int VisibleScoringTagCount = 0;
    /// How many of the leading optional tags score; the rest are themes.
    int HiddenScoringTagCount = 0;
    /// The end of a timed source.
    std::optional<DateTime> m_expiryTime;
};
VELMORA_ENUM(PhotoRequirement::RequirementSource, None, Trend, PhotoNode, PhotoEvent)
