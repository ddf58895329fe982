#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

class FrameTagState;
class SanctuaryPropSpace;
struct PhotoRequirement;

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// A chip that stands for a tag. It reports taps; whether it is selected is for its owner to say.
class FilterTag : public Component {
public:
    static void Describe(Type<FilterTag>& type);

    /// The text key of a tag's name.
    static std::string KeyOf(int tagID);
    /// Alphabetical by the shown names, in the player's language.
    static bool ComesBefore(int tagID, int otherTagID);

    /// A translation's part after its first "#", or the whole of one without: what the tag is called on screen.
    static std::string ShownName(std::string_view key);

    /// Forgets who listened to it, and hides its selected look.
    void Initialize(int id);
    /// Shows the tag's name in the deselected look.
    void ShowFilterTag(int id);
    /// A chip that is not a tag: the key is shown, and the index is its id.
    void ShowFilterTag(std::string key, int index);
    /// Lays the chip out again at once, for a name of another length.
    void Relayout() const;
    int ID() const { return m_id; }
    const std::string& Name() const { return m_name; }
    bool IsSelected() const { return m_isSelected; }
    /// Shows the selected look, or the deselected one, with the chip's key.
    void SetSelectedState(bool selected);
    void OnClick() { OnTagSelect.Raise(m_id); }

    /// With the tag's id.
    Event<int> OnTagSelect;

private:
    Handle<FrameTagState> m_selectedState;
    Handle<FrameTagState> m_deselectedState;

    bool m_isSelected = false;
    int m_id = -1;
    std::string m_name;
    std::string m_key;
};

/// The chips of one tag category or of one photo task, under a title. It copies its first chip as it needs more.
class FilterTagGroup : public Component {
public:
    static constexpr std::string_view TRENDS_TAB_TEXT = "customize.filter_tab_tasks";
    static constexpr std::string_view TYPE_TAG_TEXT = "customize.filter_section_type";
    static constexpr std::string_view COLLECTION_TAG_TEXT = "customize.filter_section_collection";
    static constexpr std::string_view VIBE_TAG_TEXT = "customize.filter_section_vibe";
    static constexpr std::string_view BONUS_TAG_TEXT = "customize.filter_section_bonus";
    static constexpr int TAG_GENE_ID = 1105;
    static constexpr int TAG_COLOUR_ID = 1101;

    static void Describe(Type<FilterTagGroup>& type);

    /// Colour, gene and anything else without a title of its own take the tasks' title.
    void SetCategoryText(int type);
    void SetCategoryText(const std::string& categoryName);

    /// A group without tags hides.
    void PopulateFilterGroup(const std::vector<int>& tags, int tagCategory);
    /// The group of a photo task, titled as the tasks are, or with its trend's title when a trend set it.
    void PopulateFilterGroup(const PhotoRequirement& requirement, const std::vector<int>& tags);

    const std::vector<Handle<FilterTag>>& FilterTags() const { return m_filterTags; }

protected:
    /// How its chips' objects are named.
    virtual std::string_view m_namePrefix() const { return "FilterTag ({})"; }
    void SetTags(const std::vector<int>& tags);
    std::vector<Handle<FilterTag>>& Chips() { return m_filterTags; }

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_categoryText;
    std::vector<Handle<FilterTag>> m_filterTags;
};

/// A group whose chips are a scene's furniture spots, named after them, for the debug tools.
class FilterTagGroup_PropSpaces : public FilterTagGroup {
public:
    void PopulateFilterGroup(const std::vector<Handle<SanctuaryPropSpace>>& spaces);

protected:
    std::string_view m_namePrefix() const override { return "({})"; }
};

/// Orders tag ids by their shown names in the player's language; equal names compare equal.
class FilterTagAlphabeticalSorter {
public:
    static const FilterTagAlphabeticalSorter& Sorter();
    int Compare(int a, int b) const;
    bool operator()(int a, int b) const { return Compare(a, b) < 0; }
};

/// The order in which filters list tags: at present the alphabetical one alone.
class FilterTagUISorter {
public:
    static const FilterTagUISorter& TagSorter();
    int Compare(int a, int b) const { return FilterTagAlphabeticalSorter::Sorter().Compare(a, b); }
    bool operator()(int a, int b) const { return Compare(a, b) < 0; }
};
