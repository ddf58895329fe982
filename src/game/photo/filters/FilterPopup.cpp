/*
 * Lets the player pick tags and shows how many props match them. On entry it works out which tags
 * belong to a prop the player could place, fills one group per photo task and one per tag category
 * with them, and subscribes to the chips. The selection lives in FilterManager and not in the
 * popup, so TagSelected and ClearSelectedTags change it there and call Refresh. Refresh first
 * recomputes the filtered items and m_filteredItemsCount, then brings chips, summary, status text
 * and buttons in line. OnApplyButton hands that count on and closes.
 */
#include "game/photo/filters/FilterPopup.h"
#include "game/photo/tags/TagPowerViews.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/filter/FilterManager.h"
#include "game/model/items/Obtainability.h"
#include "game/photo/filters/FilterTag.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace {

const std::vector<int>& Selection() {
    return FilterManager::Current().SelectedTagIDs();
}

const auto& Requirements() {
    return GameContext::Instance()->PhotoRequirementManager->Requirements();
}

SanctuaryPropSpawner::Spaces UnlockedSpaces() {
    const auto& spawner = GameContext::Instance()->SanctuaryPropSpawner;
    auto spaces = spawner ? spawner->PropSpaces() : SanctuaryPropSpawner::Spaces();
    std::erase_if(spaces, [](const Handle<SanctuaryPropSpace>& space) { return !space || !space->Unlocked(); });
    return spaces;
}

/// The tags of the props that the player could place.
std::set<int> FindUsefulTags() {
    std::set<int> tags;
    // Walks the unlocked spaces, not the whole item table, so a prop that fits no open space adds
    // no tags.
    for (const auto& space : UnlockedSpaces()) {
        for (const ItemPtr& item : space->ItemsOfCorrectType()) {
            if (!item->CheckItemIsOfType(ItemTypeID::Prop) || !Obtainability::IsObtainable(*item)) continue;
            tags.insert(item->CombinedTags.begin(), item->CombinedTags.end());
        }
    }
    return tags;
}

int CountPropsOnOffer() {
    // Collects IDs in a set, so a prop that fits several spaces counts once: 4 and 7 in one space
    // and 7 and 9 in another make 3.
    std::set<int> found;
    for (const auto& space : UnlockedSpaces()) {
        SanctuaryPropSpace::Items items;
        space->GetSpaceFurnitureMatchingFilters(items);
        for (const ItemPtr& item : items) found.insert(item->ID);
    }
    return static_cast<int>(found.size());
}

/// A saga node keeps its optional tags secret until it has been completed.
std::vector<int> TagsOnOffer(const PhotoRequirement& task) {
    std::vector<int> tags = task.RequiredTags;
    if (task.Source != PhotoRequirement::RequirementSource::PhotoNode || task.IsNodeCompleted()) {
        tags.insert(tags.end(), task.OptionalTags.begin(), task.OptionalTags.end());
    }
    return tags;
}

/// Leaves at least so many groups, all hidden.
void PrepareGroups(std::vector<Handle<FilterTagGroup>>& groups, size_t count) {
    // Groups past `count` stay hidden, such as those left from a longer list.
    for (const auto& group : groups) group->Object().SetActive(false);
    while (groups.size() < count) {
        // The first group serves as the template for clones, so the list needs at least one
        // whenever `count` is above zero.
        const auto group = Instantiate(groups.front(), groups.front()->Object().Parent());
        group->Object().SetName(fmt::format("FilterTagGroup ({})", groups.size()));
        groups.push_back(group);
    }
}

}  // namespace

VELMORA_TYPE(FilterPopup)

void FilterPopup::Describe(Type<FilterPopup>& type) {
    // Every widget is required, which is why the code below uses them without null checks.
    type.Base<VOSKUIPopup>()
        .Required("trendTagsToggle", &FilterPopup::m_trendTagsToggle)
        .Required("allTagsToggle", &FilterPopup::m_allTagsToggle)
        .Required("trendsFilterContainer", &FilterPopup::m_trendsFilterContainer)
        .Required("allFilterContainer", &FilterPopup::m_allFilterContainer)
        .Required("emptyTasksText", &FilterPopup::m_emptyTasksText)
        .Required("trendFilterGroups", &FilterPopup::m_trendFilterGroups)
        .Required("allFilterGroups", &FilterPopup::m_allFilterGroups)
        .Required("tagGroupingIDs", &FilterPopup::m_tagGroupingIDs)
        .Required("selectedTags", &FilterPopup::m_selectedTags)
        .Required("statusText", &FilterPopup::m_statusText)
        .Required("maxTagsErrorMessage", &FilterPopup::m_maxTagsErrorMessage)
        .Required("closeFilterButton", &FilterPopup::m_closeFilterButton)
        .Required("applyFilterButton", &FilterPopup::m_applyFilterButton)
        .Method("SetInventoryTabFilter", &FilterPopup::SetInventoryTabFilter)
        .Method("ClearSelectedTags", &FilterPopup::ClearSelectedTags)
        .Method("OnApplyButton", &FilterPopup::OnApplyButton);
}

void FilterPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const std::set<int> usefulTags = FindUsefulTags();
    FillTrendGroups(usefulTags);
    FillCategoryGroups(usefulTags);
    // Runs after the groups are filled, as filling may clone groups and with them chips. Hidden
    // chips are included, so they respond once shown.
    for (const auto& chip : GetComponentsInChildren<FilterTag>(Inactive::Include)) {
        chip->OnTagSelect.Subscribe(this, &FilterPopup::TagSelected);
    }
    // Each chosen name but the last is a finished text inside the list pattern.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &FilterPopup::ShowSelectedTags);
    // Without a photo task the tasks' tab says how to get one.
    (Requirements().empty() ? m_allTagsToggle : m_trendTagsToggle)->SetIsOn(true);
    SetInventoryTabFilter(-1);
    Refresh();
}

void FilterPopup::FillTrendGroups(const std::set<int>& usefulTags) {
    PrepareGroups(m_trendFilterGroups, Requirements().size());
    for (size_t index = 0; const auto& task : Requirements()) {
        std::vector<int> tags = TagsOnOffer(*task);
        std::erase_if(tags, [&](int tag) { return !usefulTags.contains(tag); });
        m_trendFilterGroups[index++]->PopulateFilterGroup(*task, tags);
    }
}

void FilterPopup::FillCategoryGroups(const std::set<int>& usefulTags) {
    PrepareGroups(m_allFilterGroups, m_tagGroupingIDs.size());
    for (size_t index = 0; const int category : m_tagGroupingIDs) {
        std::vector<int> tags;
        for (const auto& tag : BalancingManager::Get<ItemTypeBalancingData>().GetAllTagsOfType(category)) {
            if (usefulTags.contains(tag->ID)) tags.push_back(tag->ID);
        }
        std::ranges::sort(tags, FilterTag::ComesBefore);
        m_allFilterGroups[index++]->PopulateFilterGroup(tags, category);
    }
}

void FilterPopup::SetInventoryTabFilter(int tab) {
    const bool hasTasks = !Requirements().empty();
    // A tab value that matches neither constant shows the tasks if there are any, and otherwise
    // all tags.
    const bool showTrends = tab == TrendsTab || (tab != AllTagsTab && hasTasks);
    m_trendsFilterContainer->SetActive(showTrends);
    m_allFilterContainer->SetActive(!showTrends);
    m_emptyTasksText->SetActive(showTrends && !hasTasks);
}

void FilterPopup::TagSelected(int tagID) {
    std::vector<int> selection = Selection();
    // erase returns how many it removed, so a press on a chosen tag takes it out: {3, 8} with 8
    // becomes {3}. Otherwise 5 makes {3, 8, 5}, unless MaxSelectedTags are chosen already; then
    // the selection stays as it is.
    if (std::erase(selection, tagID) == 0 && selection.size() < MaxSelectedTags) selection.push_back(tagID);
    FilterManager::Current().SetSelectedTagIDs(std::move(selection));
    Refresh();
}

void FilterPopup::ClearSelectedTags() {
    FilterManager::Current().ClearLists();
    Refresh();
}

void FilterPopup::OnApplyButton() {
    FilterManager& filter = FilterManager::Current();
    // The items and tags are passed back unchanged; the count is the one from the last Refresh.
    filter.SetFilterParameters(filter.FilteredItems(), filter.SelectedTagIDs(), m_filteredItemsCount);
    ClosePopup();
}

void FilterPopup::Refresh() {
    // Must come first, because the status text and both buttons read the count that it sets.
    SetAccesibileFilteredItems();
    ShowSelectedTags();
    SetStatusText();
    m_applyFilterButton->SetActive(m_filteredItemsCount > 0);
    m_closeFilterButton->SetActive(m_filteredItemsCount < 1);
}

void FilterPopup::SetAccesibileFilteredItems() {
    FilterManager& filter = FilterManager::Current();
    // An item qualifies with one tag in common with the selection, not all of them, and an empty
    // selection lets none through.
    filter.SetFilterItems(BalancingManager::Get<ItemBalancingData>().FindAll([](const Balancing::ItemData& item) {
        return std::ranges::find_first_of(item.CombinedTags, Selection()) != item.CombinedTags.end() &&
               item.CheckItemIsOfType(ItemTypeID::Prop) && Obtainability::IsCurrentlyObtainable(item, true);
    }));
    // Counts distinct props in unlocked spaces, not the list set above, and gives 0 when no filter
    // is active.
    m_filteredItemsCount = filter.FiltersActive() ? CountPropsOnOffer() : 0;
}

void FilterPopup::ShowSelectedTags() {
    for (const auto& chip : GetComponentsInChildren<FilterTag>(Inactive::Include)) {
        chip->SetSelectedState(ListUtils::ContainsValue(Selection(), chip->ID()));
    }
    // With two tags chosen, slot 0 shows its key with a true last argument, slot 1 its key with
    // false, and further slots are switched off with an empty key.
    for (size_t index = 0; index < m_selectedTags.size(); ++index) {
        const bool isUsed = index < Selection().size();
        m_selectedTags[index]->SetActive(isUsed, isUsed ? FilterTag::KeyOf(Selection()[index]) : std::string(),
                                         index + 1 < Selection().size());
    }
    // Appears as soon as the limit is reached, not only when a further tag is refused.
    m_maxTagsErrorMessage->SetActive(Selection().size() >= MaxSelectedTags);
}

void FilterPopup::SetStatusText() {
    m_statusText->Object().SetActive(!Selection().empty());
    // The singular key is for exactly 1, so 0 takes the plural one.
    m_statusText->SetText(
        m_filteredItemsCount == 1 ? "customize.filter_item_found_singular" : "customize.filter_items_found",
        m_filteredItemsCount);
}
