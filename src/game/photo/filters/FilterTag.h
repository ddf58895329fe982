#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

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

    void ShowFilterTag(int id);
    int ID() const { return m_id; }
    bool IsSelected() const { return m_selectedState->IsActiveSelf(); }
    void SetSelectedState(bool selected);
    void OnClick() { OnTagSelect.Raise(m_id); }

    /// With the tag's id.
    Event<int> OnTagSelect;

private:
    Handle<SceneObject> m_selectedState;
    Handle<Ombrel::UI::LocaliseTextBase> m_label;

    int m_id = -1;
};

/// The chips of one tag category or of one photo task, under a title. It copies its first chip as it needs more.
class FilterTagGroup : public Component {
public:
    static void Describe(Type<FilterTagGroup>& type);

    /// A group without tags hides.
    void PopulateFilterGroup(const std::vector<int>& tags, int tagCategory);
    // TODO(events): a trend's group is titled with the trend.
    void PopulateFilterGroup(const std::vector<int>& tags) { PopulateFilterGroup(tags, -1); }

    const std::vector<Handle<FilterTag>>& FilterTags() const { return m_filterTags; }

private:
    void SetTags(const std::vector<int>& tags);

    Handle<Ombrel::UI::LocaliseTextBase> m_categoryText;
    std::vector<Handle<FilterTag>> m_filterTags;
};
