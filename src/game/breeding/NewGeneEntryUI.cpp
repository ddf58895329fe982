/*
 * Fills one gene card of the reveal and places it between its slot and a point on the cat.
 * Initialise stores the kind, the height direction and the card, which is this object's first
 * child; ShowGene then picks either the colour swatch or one of the portraits. SetShown or
 * ShowAtOnce brings the card up, and OnLateUpdate moves it by the two distance values. The
 * movement and the badge pop also need a reveal screen to have been set.
 */
#include "game/breeding/NewGeneEntryUI.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/model/cats/GeneDatabase.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(NewGeneEntryUI)

void NewGeneEntryUI::Describe(Type<NewGeneEntryUI>& type) {
    using Self = NewGeneEntryUI;
    type.Optional("geneDescription", &Self::m_geneDescription)
        .Optional("geneTypeText", &Self::m_geneTypeText)
        .Optional("eyePortrait", &Self::m_eyePortrait)
        .Optional("bodyPortrait", &Self::m_bodyPortrait)
        .Optional("personaltyPortrait", &Self::m_personaltyPortrait)
        .Optional("animator", &Self::m_animator)
        .Optional("genePortraitParent", &Self::m_genePortraitParent)
        .Optional("swatch", &Self::m_swatch)
        .Optional("icon", &Self::m_icon)
        .Optional("tooltipHeader", &Self::m_TooltipHeader)
        .Optional("tooltipDescription", &Self::m_TooltipDescription)
        .Optional("tooltipRectTransform", &Self::m_tooltipRectTransform)
        .Optional("distanceLerpVal", &Self::m_distanceLerpVal)
        .Optional("distanceHeight", &Self::m_distanceHeight)
        .Optional("revealScreen", &Self::m_revealScreen)
        .Method("PlayBadgePop", &Self::PlayBadgePop);
}

std::string NewGeneEntryUI::GeneDescription(std::string_view translated) {
    // "Coat#Tabby" gives "Tabby", and "Tabby" comes back whole; a text that ends in "#" gives an
    // empty string.
    const auto hash = translated.rfind('#');
    return std::string(hash == std::string_view::npos ? translated : translated.substr(hash + 1));
}

std::string NewGeneEntryUI::GeneName(int geneID) {
    return GeneDescription(LocalisationManager::Instance()->Translate(Format("gene.name_{0}", geneID)));
}

void NewGeneEntryUI::TranslateDescription() {
    if (m_geneDescription && m_geneID >= 0) m_geneDescription->SetText(GeneName(m_geneID));
}

void NewGeneEntryUI::Initialise(const CatPtr& cat, GeneType type, int geneID, bool invertHeight) {
    // These fields are set before ShowGene because InitToolTip reads the kind from m_displayType
    // and the last step of ShowGene needs m_child. With no child object, the card steps are
    // skipped.
    m_invertHeight = invertHeight;
    m_displayType = type;
    m_child = Object().ChildCount() > 0 ? &Object().Child(0) : nullptr;
    ShowGene(cat, type, geneID);
}

void NewGeneEntryUI::ShowGene(const CatPtr& cat, GeneType type, int geneID) {
    if (!cat) return;
    const auto& genes = GameContext::Instance()->GeneDatabase;
    if (m_icon && genes) {
        const auto& sprite = genes->GetUISprite(type);
        if (!sprite.IsValid()) {
            Log::Error(LogID::UI, "No Sprite for geneType: {0}", EnumName(type));
            // Clears the picture, so that one from an earlier gene does not stay beside the new
            // name.
            m_icon->SetSprite(nullptr);
        } else {
            m_icon->LoadSprite(sprite);
        }
    }
    if (m_geneTypeText && genes) m_geneTypeText->SetKey(genes->GetTypeKey(type));
    m_geneID = geneID;
    // The name is set as finished text and not by key, so it has to be built again when the
    // language changes. m_geneID is stored first, since TranslateDescription takes the id from
    // there and skips ids below 0.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &NewGeneEntryUI::TranslateDescription);
    TranslateDescription();

    // Colour genes show a swatch in place of the portraits and return early, so the card's scale
    // and active state are left as they are.
    if (type == GeneType::PrimaryColour || type == GeneType::SecondaryColour) {
        if (m_swatch) m_swatch->Object().SetActive(true);
        if (m_genePortraitParent) m_genePortraitParent->SetActive(false);
        InitToolTip();
        if (m_swatch) {
            m_swatch->SetColourType(type == GeneType::PrimaryColour ? CatGenesColourComponent::ColourTypes::Primary
                                                                    : CatGenesColourComponent::ColourTypes::Secondary);
            m_swatch->Show(cat);
        }
        return;
    }
    if (m_swatch) m_swatch->Object().SetActive(false);
    if (m_genePortraitParent) m_genePortraitParent->SetActive(true);
    InitToolTip();
    // The call is chosen at compile time by the view's type: PrepareDisplay where the view has
    // one, Show otherwise. A hidden view is only switched off and is not given the cat.
    const auto show = [&cat](auto& view, bool shown) {
        if (!view) return;
        view->Object().SetActive(shown);
        if (!shown) return;
        // The portraits ignore the composites around the card, which show the cat whatever gene it stands for.
        if constexpr (requires { view->PrepareDisplay(cat); }) {
            view->PrepareDisplay(cat);
        } else {
            view->Show(cat);
        }
    };
    switch (type) {
        case GeneType::Pattern:
        case GeneType::Body:
            show(m_bodyPortrait, true);
            show(m_eyePortrait, false);
            show(m_personaltyPortrait, false);
            break;
        case GeneType::Eyes:
            show(m_eyePortrait, true);
            show(m_bodyPortrait, false);
            show(m_personaltyPortrait, false);
            break;
        case GeneType::Personality:
            show(m_personaltyPortrait, true);
            show(m_bodyPortrait, false);
            show(m_eyePortrait, false);
            break;
        default: Log::Warning(LogID::UI, "No logic to display cat composite on gene type: {0}", EnumName(type)); break;
    }
    if (m_child) {
        // The card is active but has no width or height, so it stays unseen until something scales
        // it up.
        m_child->SetLocalScale(Vec3(0, 0, 1));
        m_child->SetActive(true);
    }
}

void NewGeneEntryUI::InitToolTip() {
    const auto& genes = GameContext::Instance()->GeneDatabase;
    if (!genes) return;
    const auto [header, description] = genes->GetTypeToolTipKeys(m_displayType);
    if (m_TooltipHeader) m_TooltipHeader->SetKey(header);
    if (m_TooltipDescription) m_TooltipDescription->SetKey(description);
    if (m_tooltipRectTransform) Layout::RebuildNow(m_tooltipRectTransform->Object());
}

void NewGeneEntryUI::SetShown(bool shown) {
    if (m_child) m_child->SetActive(shown);
    // Hiding ends here; showing plays the intro from its beginning.
    if (!shown || !m_animator) return;
    m_animator->Play("NewGeneIntro", 0, 0.0f);
}

void NewGeneEntryUI::ShowAtOnce() {
    if (m_child) m_child->SetActive(true);
    // At 0 the card sits at the entry's own origin, so OnLateUpdate does not leave it part of the
    // way along the flight.
    m_distanceLerpVal = 0;
    m_distanceHeight = 0;
    if (m_animator) m_animator->Play("Shown", 0, 0.0f);
}

void NewGeneEntryUI::ResetEntry() {
    if (Object().IsActiveInHierarchy() && m_animator) m_animator->SetTrigger("ExitTrigger");
}

void NewGeneEntryUI::PlayBadgePop() {
    if (m_revealScreen) m_revealScreen->PlayBadgeAnimation(m_displayType);
}

void NewGeneEntryUI::OnLateUpdate() {
    if (!m_child || !m_revealScreen) return;
    // In this entry's own space, so that the canvas's scale does not matter.
    const Vec3 target = Object().InverseTransformPoint(m_revealScreen->GetSpawnPointForType(m_displayType));
    const float t = std::clamp(m_distanceLerpVal, 0.0f, 1.0f);
    // With the target at (200, 100) and t at 0.25, the card sits at (50, 25); a height of 30 then
    // gives a y of 55, or -5 when inverted.
    Vec3 position = Vec3(target.x * t, target.y * t, 0);
    position.y += m_invertHeight ? -m_distanceHeight : m_distanceHeight;
    m_child->SetLocalPosition(position);
}
