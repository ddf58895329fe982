#pragma once

#include "engine/async/Tween.h"
#include "game/hud/items/TagObject.h"
#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class FrameTagState;
class RectTransform;
class ScrollView;

// The small classes that belong to the cat profile.

/// Scrolls the profile to one of its sections. It goes back to the top whenever the profile shows another cat.
class CatProfileQuickJumpUI : public Component {
public:
    static void Describe(Type<CatProfileQuickJumpUI>& type);

    void JumpTo(int target);
    /// The scroll view's normalised position at which the section's top edge meets the viewport's.
    float PositionOf(int target) const;

protected:
    void OnCreate() override;
    void OnEnable() override { Reset(); }
    void OnDestroy() override;

private:
    void Reset();

    Handle<ScrollView> m_scrollRect;
    std::vector<Handle<RectTransform>> m_targetTransforms;
    float m_scrollTime = 1;

    Tween m_scroll;
};

/// A chip for one of the cat's gene tags. It marks the tag new while the player owns no cat with the gene behind it. It
/// learns the cat from the composite above it.
class CatProfileTag : public TagObject, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatProfileTag>& type);
    /// Whether the cat's gene that carries the tag is one that no cat of the player's has had. A tag is only a gene's
    /// label, so it is the gene that is looked up among those owned.
    static bool IsNewTag(const CatData* cat, int tagID);

    void Show(const CatPtr& cat) override { m_cat = cat; }

    void ShowTag(TagState state, int id, bool visible) override;
    void UpdateState() override;
    void UpdateState(TagState state);

private:
    Handle<SceneObject> m_newBadge;
    Handle<FrameTagState> m_hiddenState;
    bool m_isHiddenTag = false;
    bool m_playNewAnimation = true;

    CatPtr m_cat;
};
