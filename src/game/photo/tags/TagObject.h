#pragma once

#include <map>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

class FrameTagState;
class Graphic;

/// The base of the chips that name a tag.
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
    void SetCheckMatchesTrends(bool isOptional);

protected:
    std::string NameKey() const;

    Handle<FrameTagState> m_defaultState;
    bool m_checkForTrendAndDoOptionalState = false;
    int m_tagID = -1;
};
VELMORA_ENUM(TagObject::TagState, ScoringVisible, ScoringHidden, ThemeVisible, ThemeHidden, ScoringHiddenRevealed,
             ThemeHiddenRevealed, ScoringBonusVisible, ScoringBonusHidden)

/// The chip of an item's or a cat's tag, coloured by the kind of tag that it is.
// TODO(photo): the shared styles, hidden tags, the icons, and the badges for new genes and met requirements.
class StyledTagObject : public TagObject {
public:
    static void Describe(Type<StyledTagObject>& type);

    void ShowTag(TagState state, int id, bool visible) override;

private:
    Handle<Graphic> m_backing;
    std::map<TagState, Colour> m_backingColours;
};
