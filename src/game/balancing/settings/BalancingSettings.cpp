/*
 * Turns "key,value" text into sets of tuning values and writes those sets back as JSON. An import
 * parses the lines into one flat object, finds or adds the set for its client and A/B version,
 * lets the categories fill themselves from the object, then sorts both levels. Serializing walks
 * the same two levels the other way. The shared instance also holds the current set, which neither
 * path touches.
 */
#include "game/balancing/settings/BalancingSettings.h"

#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "game/balancing/table/SortKey.h"
#include "game/balancing/table/TableCSV.h"

#include <algorithm>

namespace {

Resettable<BalancingSettings> s_instance;

// The order decides the stored type: a text that parses as a number never reaches the flag test,
// and a flag becomes 1 or 0, not a JSON boolean. What parses as none of these stays text.
Json ReadValue(std::string_view text) {
    if (const auto integer = Strings::ParseInt(text)) {
        return *integer;
    }
    if (const auto real = Strings::ParseDouble(text)) {
        return *real;
    }
    if (const auto flag = Strings::ParseBool(text)) {
        return *flag ? 1 : 0;
    }
    return text;
}

// The reference points into the vector, so it holds only until the list next grows or is sorted.
template <class T>
T& FindOrAdd(std::vector<T>& list, std::string T::* name, std::string_view wanted) {
    if (const auto found = std::ranges::find(list, wanted, name); found != list.end()) {
        return *found;
    }
    list.emplace_back().*name = wanted;
    return list.back();
}

template <class T>
void SortByText(std::vector<T>& list, std::string T::* name) {
    std::ranges::stable_sort(list, {}, [&](const T& entry) { return SortKey().Collated(entry.*name); });
}

}  // namespace

// A category left out of this list is neither loaded nor written. The pointers lead into this
// object and must not outlive it.
std::vector<ABalancingSettingsCategory*> BalancingSettingsABVersion::Categories() {
    return {&StartingValues,
            &Breeding,
            &GuestCats,
            &NUF,
            &DefaultGenes,
            &CostSettings,
            &MissionSettings,
            &IVISettings,
            &PhotoSettings,
            &FomoSettings,
            &EventSettings,
            &ComeBackNotificationSettings,
            &DailyRewardsSettings,
            &UpsellQueuePrioritySettings,
            &TagSettings};
}

void BalancingSettingsABVersion::Load(const Json& settings) {
    for (auto* category : Categories()) {
        category->Load(settings);
    }
}

Json BalancingSettingsABVersion::ToDict() const {
    Json settings;
    // Describing a category takes its fields as writable, so a const set has to work on a copy,
    // which lives until the loop ends.
    for (auto copy = *this; auto* category : copy.Categories()) {
        category->AddToDict(settings);
    }
    return settings;
}

BalancingSettings& BalancingSettings::Instance() {
    return *s_instance;
}

void BalancingSettings::ImportFromCSV(std::string_view fileText, bool clearSettings) {
    const auto lines = TableCSV::Lines(fileText);
    auto versions = Strings::Split(Strings::Trim(lines.front()), ',');
    // A first line without a comma leaves the client version empty instead of reading past the
    // end.
    versions.resize(2);

    Json values = Json::Object();
    for (size_t number = 2; number < lines.size(); ++number) {
        const auto cells = Strings::Split(lines[number], ',');
        if (cells.size() >= 2 && !Strings::IsBlank(cells[0])) {
            // A repeated key keeps its last value. Cells after the second are ignored, so
            // "key,a,b" stores "a".
            values[Strings::Trim(cells[0])] = ReadValue(Strings::Trim(cells[1]));
        }
    }
    LoadFromCSV(values, versions[1], versions[0], clearSettings);
}

void BalancingSettings::LoadFromCSV(const Json& values, std::string_view clientVersion, std::string_view abVersion,
                                    bool clearSettings) {
    if (clearSettings) {
        // This drops the sets of every client version, not just the one being imported.
        m_clientVersions.clear();
    }
    auto& group = FindOrAdd(m_clientVersions, &BalancingSettingsClientVersion::ClientVersion, clientVersion);
    FindOrAdd(group.AbVersions, &BalancingSettingsABVersion::ABVersion, abVersion).Load(values);
    // Sorting moves entries, so it must come after the last use of `group`.
    Sort();
}

Json BalancingSettings::Serialize() const {
    Json::Array groups;
    for (const auto& group : m_clientVersions) {
        Json::Array sets;
        for (const auto& set : group.AbVersions) {
            sets.push_back(Json::Object{{"ab_version", set.ABVersion}, {"balancing_settings", set.ToDict()}});
        }
        groups.push_back(Json::Object{{"client_version", group.ClientVersion}, {"ab_versions", std::move(sets)}});
    }
    return groups;
}

void BalancingSettings::Sort() {
    for (auto& group : m_clientVersions) {
        SortByText(group.AbVersions, &BalancingSettingsABVersion::ABVersion);
    }
    SortByText(m_clientVersions, &BalancingSettingsClientVersion::ClientVersion);
}
