#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Maths.h"
#include "lib/core/collections/CompositeSorter.h"

class PhotoData;
class TimeModel;
namespace Ombrel::Solvane::Services {
struct LimitedTimeEvent;
}

/// A timed photo challenge: for a while it asks for photos that show its required tags and may show its optional ones.
/// It arrives as a live event record of its own kind. Nothing schedules trends in this game yet, so the schedule's list
/// of them stays empty; this is the record as the readers of trends take it.
class Trend {
public:
    static constexpr std::string_view TREND_ID = "trend_id";
    static constexpr std::string_view TREND_TYPE_ID = "trend_type_id";
    static constexpr std::string_view TREND_COLOR = "trend_colour";
    static constexpr std::string_view REQUIRED_TAGS = "required_tags";
    static constexpr std::string_view OPTIONAL_TAGS = "optional_tags";
    static constexpr std::string_view SORT_VALUE = "sort_value";

    Trend() = default;
    explicit Trend(const Ombrel::Solvane::Services::LimitedTimeEvent& record) { UpdateFromLTE(record); }

    /// Its id and times, and its keys; a tag list whose key is absent stays as it was.
    void UpdateFromLTE(const Ombrel::Solvane::Services::LimitedTimeEvent& record);
    /// From its start up to, but not including, its end, by server time.
    bool Active() const;
    /// It ends 30 seconds from now.
    void LocallyExpireTrend();

    /// Tag ids from "12-7-x-40", skipping what is no number.
    static std::vector<int> TagsFromText(std::string_view text);
    /// "#" with 3, 4, 6 or 8 hexadecimal digits, or a colour's name.
    static std::optional<Colour> ParseHtmlColour(std::string_view text);

    int ID = 0;
    /// The trend's id, a colon and the record's id.
    std::string UniqueID;
    std::string TrendID, TrendTypeID;
    Colour TrendTypeColour = Colour::Clear();
    std::vector<int> RequiredTags, OptionalTags;
    DateTime Start, End;
    std::shared_ptr<TimeModel> StartTime, EndTime;
    int SortValue = 0;
};

/// The photos of one trend as the game server sends them: the player's own, and the best, of version 5 and later.
struct TrendPhotoData {
    static TrendPhotoData FromData(const Json& data);
    void UpdateFromData(const Json& data);

    std::string TrendID;
    std::shared_ptr<const PhotoData> PlayerPhoto;
    std::vector<std::shared_ptr<const PhotoData>> TopSubmissions;
};

/// Orders trends by their sort value, highest first; equal values keep no particular order.
class TrendValueSorter {
public:
    static const TrendValueSorter& Sorter();
    /// Below zero when `a` comes first.
    int Compare(const Trend& a, const Trend& b) const;
};

/// The order of the schedule's trends: by sort value alone for now.
class TrendSorter : public Ombrel::Core::CompositeSorter<Trend> {
public:
    static const TrendSorter& Sorter();

private:
    TrendSorter();
};
