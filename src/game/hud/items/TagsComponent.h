#pragma once

#include "engine/async/Routine.h"
#include "game/hud/items/TagObject.h"
#include "game/model/cats/RestrictedCatSexComponent.h"
#include "game/model/items/ItemPtr.h"

class RectTransform;
class TextGraphic;
namespace Data {
struct PropData;
}
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// A row of tag chips, which every list of tags uses: a photo's, a cat's, a prop's. Chips are copies of the first, made
/// when needed and reused, and those not needed hide. The row lays itself out at the end of the frame, and shows its
/// tags again whenever the active photo requirement changes, since the chips mark what it asks for.
class TagsComponent : public RestrictedCatSexComponent,
                      public Ombrel::UI::IInformationView<ItemPtr>,
                      public Ombrel::UI::IInformationView<std::shared_ptr<const Data::PropData>>,
                      public Ombrel::UI::IInformationView<std::vector<int>> {
public:
    static void Describe(Type<TagsComponent>& type);
    static bool FindInArray(const std::vector<int>& array, int target);

    /// Each tag in the row's default state. No tags leave the row as it was.
    virtual void Show(const std::vector<int>& tags, bool visible);
    void Show(const std::vector<int>& tags) override { Show(tags, true); }
    void Show(const CatPtr& cat) override;
    /// Its own tags as scoring tags and its theme tags as themes, hidden where the requirement keeps them hidden.
    void Show(const std::shared_ptr<const Data::PropData>& prop) override;
    /// The prop of a prop or blueprint item; the row hides for any other.
    void Show(const ItemPtr& item) override;
    /// Each tag with the scoring state when the item carries it, else the theme state. Surplus chips stay.
    void ShowTags(const std::vector<int>& tags, const ItemPtr& item, TagObject::TagState scoringState,
                  TagObject::TagState themeState);
    void Refresh() { Show(m_cachedTags); }

    /// Null where the row has no chip and may not make one.
    Handle<TagObject> GetTagObject(int index);
    const std::vector<int>& CachedTags() const { return m_cachedTags; }
    const std::vector<Handle<TagObject>>& Chips() const { return m_tags; }

protected:
    void OnCreate() override;
    void OnEnable() override;

    /// Whether each chip may show: the requirement's marks, and hiding what it does not ask for.
    void CheckRequirement(TagObject& chip) const;
    void HideFrom(std::size_t first);
    void RelayoutAtEndOfFrame();

    Handle<TagObject> m_template;
    Handle<RectTransform> m_parentRect;
    TagObject::TagState m_defaultTagState = TagObject::TagState::ScoringVisible;
    bool m_hideNonPhotoNodeRequirements = false;
    bool m_checkMatchesMissionTags = false;
    bool m_checkMatchesTrends = false;
    bool m_animate = false;
    bool m_createObjectsWhenNeeded = true;
    bool m_setActiveWhenShown = true;

    /// The chips in order, the template first. Those placed in the scene may be listed; the rest are made.
    std::vector<Handle<TagObject>> m_tags;
    std::vector<int> m_cachedTags;

private:
    Routine Relayout();
    void PrepareChip(TagObject& chip) const;
};

/// A cat's rarest tags, as many as it has slots, and how many more it has.
class TopTagsComponent : public TagsComponent {
public:
    static void Describe(Type<TopTagsComponent>& type);
    /// By the rarity of the genes that carry them: negative when x's is the lower.
    static int SortCatGenes(int x, int y);

    void Show(const CatPtr& cat) override;
    using TagsComponent::Show;

private:
    int m_tagCount = 2;
    Handle<Ombrel::UI::LocaliseTextBase> m_moreLocalisedText;
    std::vector<int> m_cachedArrayTags;
};
