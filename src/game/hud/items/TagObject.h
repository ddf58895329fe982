#pragma once

#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

class FrameTagState;
class RectTransform;

/// The base of the chips that name a tag. A row of them is a `TagsComponent`.
class TagObject : public Component {
public:
    enum class TagState {
        ScoringVisible,
        ScoringHidden,
        ThemeVisible,
        ThemeHidden,
        ScoringHiddenRevealed,
        ThemeHiddenRevealed,
        ScoringBonusVisible,
        ScoringBonusHidden
    };

    static void Describe(Type<TagObject>& type);

    /// -1 while it shows none.
    int TagID() const { return m_tagID; }

    virtual void ShowTag(TagState state, int id, bool visible) = 0;
    /// Lets a chip that stands for a requirement show whether it is among the tags.
    virtual void CheckTagList(const std::vector<int>& /*tags*/) {}
    virtual void HideTag();
    virtual void UpdateState();
    virtual void DoPopInAnimation(bool shouldAnimate);
    /// Hides a chip whose tag is not among these.
    virtual void DisableUnnecessaryTags(const std::vector<int>& /*tags*/) {}
    /// Lays the chip out at once, after its text has changed.
    void Relayout();
    void SetCheckMatchesTrends(bool isOptional);

protected:
    std::string NameKey() const;

    Handle<FrameTagState> m_defaultState;
    Handle<RectTransform> m_rect;
    bool m_checkForTrendAndDoOptionalState = false;
    int m_tagID = -1;
};
VELMORA_ENUM(TagObject::TagState, ScoringVisible, ScoringHidden, ThemeVisible, ThemeHidden, ScoringHiddenRevealed,
             ThemeHiddenRevealed, ScoringBonusVisible, ScoringBonusHidden)
