#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/balancing/GeneType.h"
#include "game/model/cats/CatData.h"

class Animator;
class CatGenesColourComponent;
class CatPersonalityImageComponent;
class CatPortraitComponent;
class CatRevealScreen;
class RectTransform;
class TextGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
class SpriteAsyncImage;
}  // namespace Ombrel::UI

/// One gene on the reveal's new-gene panel: its kind, its name and a picture of it on the cat. Its card flies between
/// this entry's place and the point of the cat that shows the gene, as far as `m_distanceLerpVal` (0 here, 1 there)
/// says and lifted by `m_distanceHeight`; the entry's animation drives both.
class NewGeneEntryUI : public Component {
public:
    static void Describe(Type<NewGeneEntryUI>& type);

    void Initialise(const CatPtr& cat, GeneType type, int geneID, bool invertHeight);
    void SetRevealScreen(Handle<CatRevealScreen> screen) { m_revealScreen = std::move(screen); }
    void ShowGene(const CatPtr& cat, GeneType type, int geneID);
    void SetShown(bool shown);
    /// In its place on the panel, without the flight.
    void ShowAtOnce();
    void ResetEntry();
    void InitToolTip();
    void PlayBadgePop();

    /// The translated gene name's part after its last "#", or all of it.
    static std::string GeneDescription(std::string_view translated);
    /// The gene's name in the current language.
    static std::string GeneName(int geneID);

    GeneType DisplayType() const { return m_displayType; }
    SceneObject* MyDisplay() const { return m_child; }

private:
    void OnLateUpdate() override;

    Handle<TextGraphic> m_geneDescription;
    Handle<Ombrel::UI::LocaliseTextBase> m_geneTypeText;
    Handle<CatPortraitComponent> m_eyePortrait, m_bodyPortrait;
    Handle<CatPersonalityImageComponent> m_personaltyPortrait;
    Handle<Animator> m_animator;
    Handle<SceneObject> m_genePortraitParent;
    Handle<CatGenesColourComponent> m_swatch;
    Handle<Ombrel::UI::SpriteAsyncImage> m_icon;
    Handle<Ombrel::UI::LocaliseTextBase> m_TooltipHeader, m_TooltipDescription;
    Handle<RectTransform> m_tooltipRectTransform;
    float m_distanceLerpVal = 0;
    float m_distanceHeight = 0;

    GeneType m_displayType = GeneType::Pattern;
    Handle<CatRevealScreen> m_revealScreen;
    SceneObject* m_child = nullptr;
    bool m_invertHeight = false;
    int m_geneID = -1;

    void TranslateDescription();
};
