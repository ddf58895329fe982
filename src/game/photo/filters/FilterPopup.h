#pragma once

#include <set>

#include "game/app/views/VOSKUIPopup.h"

class FilterTagGroup;
class SelectedTags;
class Toggle;

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Where the player chooses the tags that the `FilterManager` filters furniture by: those that their photo tasks ask
/// for, or any by category. Only tags that would find something are offered. Every tap changes the filter at once, and
/// applying merely settles it.
class FilterPopup : public VOSKUIPopup {
public:
    static constexpr size_t MaxSelectedTags = 5;
    static constexpr int TrendsTab = 1;
    static constexpr int AllTagsTab = 2;

    static void Describe(Type<FilterPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    /// Any other number is the trends tab while there is a photo task, and otherwise the other.
    void SetInventoryTabFilter(int tab);
    /// Selects or deselects it.
    void TagSelected(int tagID);
    void ClearSelectedTags();
    void OnApplyButton();

private:
    using Groups = std::vector<Handle<FilterTagGroup>>;

    void FillTrendGroups(const std::set<int>& usefulTags);
    void FillCategoryGroups(const std::set<int>& usefulTags);
    void Refresh();
    void SetAccesibileFilteredItems();
    void ShowSelectedTags();
    void SetStatusText();

    Handle<Toggle> m_trendTagsToggle, m_allTagsToggle;
    Handle<SceneObject> m_trendsFilterContainer, m_allFilterContainer, m_emptyTasksText;
    /// Each list starts with one group, which is copied as needed.
    Groups m_trendFilterGroups, m_allFilterGroups;
    /// The categories on the all-tags tab.
    std::vector<int> m_tagGroupingIDs;
    std::vector<Handle<SelectedTags>> m_selectedTags;
    Handle<Ombrel::UI::LocaliseTextBase> m_statusText;
    Handle<SceneObject> m_maxTagsErrorMessage, m_closeFilterButton, m_applyFilterButton;

    int m_filteredItemsCount = 0;
};
