#pragma once

#include <optional>

#include "game/hud/items/TagObject.h"

class CatTagQuality;
class FrameTagState;
class GradientEffect;
class ImageGraphic;
class NewGeneBadge;
class PhotoCustomiseCatManager;
class TextGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// The chip of a tag in the shared styles of `TagStyleDatabase`: a hidden tag reads as unknown, an icon tells a cat's
/// gene from a furniture tag, and badges say whether the active requirement asks for it, whether the gene behind it is
/// new to the player, and whether a cat in the photo has a skill for it.
class StyledTagObject : public TagObject {
public:
    static void Describe(Type<StyledTagObject>& type);
    /// Whether the tag is a gene's or a cat colour's, rather than an item's.
    static bool IsCatGeneTag(int tagID);

    void ShowTag(TagState state, int id, bool visible) override;
    void UpdateState() override;
    void CheckTagList(const std::vector<int>& tags) override;
    void DisableUnnecessaryTags(const std::vector<int>& tags) override;

    /// The tag filter's icon in place of the chip's look, or the reverse.
    void ShowFilterIcon(bool show);
    /// A non-empty key names every text; a flag chooses the cat icons (true) or the furniture icons.
    void OverrideTagDetails(const std::string& nameKey, std::optional<bool> catIcon = std::nullopt);
    bool IsCatGene();
    bool Visible() const { return m_visible; }
    TagState State() const { return m_state; }

private:
    void ShowIcons();
    void ShowRequirementStates();

    Handle<GradientEffect> m_gradient;
    std::vector<Handle<ImageGraphic>> m_backingImages;
    std::vector<Handle<TextGraphic>> m_text;
    std::vector<Handle<Ombrel::UI::LocaliseTextBase>> m_localiseTexts;
    bool m_changeObjectName = true;
    std::vector<Handle<SceneObject>> m_furnitureIcons, m_catIcons;
    Handle<SceneObject> m_filteredIcon;
    /// Marks a gene tag whose gene no cat of the player's has had; it reads "New" and shrinks to a dot, once for each
    /// tag the chip is given, unless it is told not to play.
    Handle<NewGeneBadge> m_newBadge;
    bool m_showNewBadge = true;
    bool m_playNewAnimationOnInit = true;
    Handle<CatTagQuality> m_catTagQuality;
    bool m_showCatTagQuality = false;
    Handle<FrameTagState> m_tagFulfilledState, m_tagNotFulfilledState;
    bool m_setFulfilledStateBasedOnIfPhotoRequirement = false;
    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<SceneObject> m_catSkillMatchBadge;

    TagState m_state = TagState::ScoringVisible;
    bool m_visible = true;
    std::optional<bool> m_isCatGeneType;
};
