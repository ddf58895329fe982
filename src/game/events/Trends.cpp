/*
 * Turns live event records and game server data into trends and their photos, and orders trends
 * for display. UpdateFromLTE can run again on the same object: ids and the sort value fall back to
 * empty or 0 when their key is absent, while the colour and the tag lists keep their old values.
 * Times are held twice, as plain dates for Active and as time models for countdowns, so a change
 * must reach both.
 */
#include "game/events/Trends.h"

#include <array>
#include <charconv>

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "game/model/photos/PhotoData.h"
#include "lib/backend/core/Helpers.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"

using namespace Ombrel::Solvane;

void Trend::UpdateFromLTE(const Services::LimitedTimeEvent& record) {
    ID = record.ID;
    Start = record.StartTime();
    End = record.EndTime();
    StartTime = TimeModel::CreateOrUpdate(Start, StartTime);
    EndTime = TimeModel::CreateOrUpdate(End, EndTime);
    TrendID = Helpers::ValueOr(record.Data, TREND_ID, std::string());
    // Trend "hats" in record 41 gives "hats:41", so the same trend run again under another record
    // has another id.
    UniqueID = Format("{0}:{1}", TrendID, ID);
    TrendTypeID = Helpers::ValueOr(record.Data, TREND_TYPE_ID, std::string());
    if (const Json* colour = record.Data.Find(TREND_COLOR); colour && colour->IsString()) {
        // A colour that cannot be read is ignored and the earlier one stays.
        if (const auto parsed = ParseHtmlColour(colour->AsString())) TrendTypeColour = *parsed;
    }
    if (const Json* tags = record.Data.Find(REQUIRED_TAGS); tags && tags->IsString()) {
        RequiredTags = TagsFromText(tags->AsString());
    }
    if (const Json* tags = record.Data.Find(OPTIONAL_TAGS); tags && tags->IsString()) {
        OptionalTags = TagsFromText(tags->AsString());
    }
    SortValue = Helpers::ValueOr(record.Data, SORT_VALUE, 0);
}

bool Trend::Active() const {
    const DateTime now = Utils::GetServerTime();
    // The end is excluded, so a trend that starts the moment another ends never overlaps it.
    return Start <= now && now < End;
}

void Trend::LocallyExpireTrend() {
    // Counts from now whatever the end was, so an end that has already passed moves later again.
    End = Utils::GetServerTime() + TimeSpan::FromSeconds(30);
    // The countdowns read the model and not End, so it has to follow.
    if (EndTime) EndTime = TimeModel::CreateOrUpdate(End, EndTime);
}

std::vector<int> Trend::TagsFromText(std::string_view text) {
    std::vector<int> tags;
    // The dash is only a separator: "12--7" gives 12 and 7, and "-5" gives 5.
    for (const std::string& piece : Strings::Split(text, '-', Strings::EmptyPieces::Skip)) {
        if (const auto tag = Strings::ParseInt(piece)) tags.push_back(*tag);
    }
    return tags;
}

std::optional<Colour> Trend::ParseHtmlColour(std::string_view text) {
    // Text with a leading "#" is read as hexadecimal only; the names below are not tried for it.
    if (text.starts_with('#')) return Colour::FromHex(text);
    struct Named {
        std::string_view name;
        Colour colour;
    };
    static constexpr std::array Names = {
        Named{"white", {1, 1, 1, 1}},         Named{"black", {0, 0, 0, 1}},      Named{"red", {1, 0, 0, 1}},
        Named{"green", {0, 1, 0, 1}},         Named{"blue", {0, 0, 1, 1}},       Named{"yellow", {1, 0.92f, 0.016f, 1}},
        Named{"cyan", {0, 1, 1, 1}},          Named{"magenta", {1, 0, 1, 1}},    Named{"grey", {0.5f, 0.5f, 0.5f, 1}},
        Named{"gray", {0.5f, 0.5f, 0.5f, 1}}, Named{"clear", {0, 0, 0, 0}},      Named{"orange", {1, 0.65f, 0, 1}},
        Named{"purple", {0.5f, 0, 0.5f, 1}},  Named{"pink", {1, 0.75f, 0.8f, 1}}};
    for (const Named& named : Names) {
        if (Strings::EqualsIgnoreCase(named.name, text)) return named.colour;
    }
    return std::nullopt;
}

TrendPhotoData TrendPhotoData::FromData(const Json& data) {
    TrendPhotoData photos;
    photos.UpdateFromData(data);
    return photos;
}

void TrendPhotoData::UpdateFromData(const Json& data) {
    TrendID = Helpers::ValueOr(data, "ref_id", std::string());
    if (data["user_photo"].IsObject()) PlayerPhoto = PhotoData::FromData(data["user_photo"]);
    // Without a photo array the old submissions stay; an empty array clears them.
    if (!data["photos"].IsArray()) return;
    TopSubmissions.clear();
    for (const Json& element : data["photos"].Elements()) {
        if (!element.IsObject()) continue;
        auto photo = PhotoData::FromData(element);
        // Skips photos that could not be read and those with data older than the current version.
        if (photo && photo->DataVersion() >= PhotoData::CURRENT_DATA_VERSION)
            TopSubmissions.push_back(std::move(photo));
    }
}

const TrendValueSorter& TrendValueSorter::Sorter() {
    static const TrendValueSorter sorter;
    return sorter;
}

int TrendValueSorter::Compare(const Trend& a, const Trend& b) const {
    // Values 5 and 3 give 0 - 1 = -1, so the 5 comes first. Comparing instead of subtracting
    // cannot overflow.
    return (b.SortValue > a.SortValue) - (b.SortValue < a.SortValue);
}

// The lambda fetches the value sorter when it compares, not when it is built, so the order in
// which the two statics are created does not matter.
TrendSorter::TrendSorter()
    : CompositeSorter({[](const Trend& a, const Trend& b) { return TrendValueSorter::Sorter().Compare(a, b); }}) {}

const TrendSorter& TrendSorter::Sorter() {
    static const TrendSorter sorter;
    return sorter;
}
