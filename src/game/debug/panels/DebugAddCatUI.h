#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/Json.h"
#include "game/balancing/content/GeneData.h"
#include "game/debug/DebugPage.h"
#include "game/model/cats/CatColourData.h"
#include "game/model/cats/CatVisuals.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"

class Dropdown;
class InputField;
class NameManager;
class RawImage;
class Toggle;

/// The add-cat page: a genome put together from the gene lists, visible and hidden, any part of it randomised, with a
/// live portrait of the visible genes; the cat, with its sex, name and rating, is added to the player on the server.
class DebugAddCatUI : public DebugPage {
public:
    static void Describe(Type<DebugAddCatUI>& type);

    /// A random place in a list of that many options, which is never the last of two or more.
    static int RandomIndex(int optionCount);
    /// The rating after a step, from the field's text: what is no number, or below 1, counts as 1.
    static int SteppedRating(std::string_view text, int step);

    void RandomiseName();
    void RandomiseSex();
    void RandomisePattern();
    void RandomisePrimaryColour();
    void RandomiseSecondaryColour();
    void RandomiseEyeColour();
    void RandomiseBody();
    void RandomisePersonality();
    void RandomiseHiddenPattern();
    void RandomiseHiddenPrimaryColour();
    void RandomiseHiddenSecondaryColour();
    void RandomiseHiddenEyeColour();
    void RandomiseHiddenBody();
    void RandomiseHiddenPersonality();
    void RandomiseAll();
    /// Nothing while a preview is being rendered.
    void RenderPreview();
    void _OnIncreaseRatingPressed();
    void _OnDecreaseRatingPressed();
    void _OnRandomRatingPressed();
    void AddCatOnClick();
    /// Sex, name, rating, kitten and every gene, as the server's add-cat operation takes them.
    Json::Object CatData() const;

    bool PreviewRunning() const { return m_previewRoutine && !m_previewRoutine->IsComplete(); }
    int PreviewsRendered() const { return m_previewsRendered; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Randomise(Dropdown& dropdown, bool render);
    void FillPair(Dropdown& visible, Dropdown& hidden, std::vector<std::string> options);
    Routine RenderPreviewRoutine();
    Routine AddCat(Json::Object catData);
    void ReleasePortrait();

    Handle<Toggle> m_femaleToggle, m_maleToggle, m_kittenToggle, m_showCatRevealToggle;
    Handle<InputField> m_nameInput, m_ratingInput;
    Handle<Dropdown> m_patternDropdown, m_primaryColourDropdown, m_secondaryColourDropdown, m_eyeColourDropdown,
        m_bodyDropdown, m_personalityDropdown;
    Handle<Dropdown> m_hiddenPatternDropdown, m_hiddenPrimaryColourDropdown, m_hiddenSecondaryColourDropdown,
        m_hiddenEyeColourDropdown, m_hiddenBodyDropdown, m_hiddenPersonalityDropdown;
    Handle<RawImage> m_rawImage;
    Handle<Dropdown> m_portraitDropdown;

    std::vector<GeneData> m_patternGenes, m_eyeGenes, m_bodyGenes, m_personalityGenes, m_primaryColourGenes,
        m_secondaryColourGenes;
    std::vector<CatColourData> m_primaryColours, m_secondaryColours, m_eyeColours;
    Handle<NameManager> m_nameManager;

    RoutineHandle m_addRoutine, m_previewRoutine;
    CatPortraitManager::PortraitPtr m_portrait;
    std::optional<CatVisuals> m_visuals;
    VOSK::Portraits::PortraitTypes m_portraitType = VOSK::Portraits::PortraitTypes::Rehomed;
    int m_previewsRendered = 0;
};
