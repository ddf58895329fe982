#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/app/views/VOSKUIScreen.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/ItemPtr.h"
#include "game/photo/record/PackedPhotoData.h"
#include "game/photo/scoring/PhotoGradeScale.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/PhotoScoringCalculator.h"

class CatComposite;
class CostContainerComposite;
class RawImage;
class Texture;
namespace Ombrel::UI {
class ImageSlicedFilled;
class LocaliseSmartText;
}  // namespace Ombrel::UI

/// Hands the photo from the edit screen to the game server, by the way its requirement asks, and for a saga node plays
/// the server's score back: each scoring tag with its likes, waiting for the player, then the theme and kitten
/// multipliers, the cats' passives and the video, filling the grade bar; then the grade, and the reward flow. The
/// trigger "GoToPhotoSubmit" opens it.
// TODO(scoring): the grade animations and dings, the breakdown, the character's comment and the social feed that
// follows; photo events' submissions.
class PhotoSubmitScreen : public VOSKUIScreen {
public:
    enum class ScreenStates { INTRO, SCORING, GRADING, NUF };

    struct EnterParams : ViewEnterParams {
        std::vector<CatPtr> UserCats;
        std::vector<ItemPtr> UserItems;
        std::vector<int> PhotoTags;
        std::shared_ptr<Texture> PhotoTexture;
        PackedPhotoPtr PhotoData;
        bool CentredPhoto = false;
        bool AutoSubmit = false;
        int AnimCustomisedCats = 0;
    };

    /// How often the closing call is sent before the screen gives up on it. The photo exists by then.
    static constexpr int MaxEndAttempts = 3;

    static void Describe(Type<PhotoSubmitScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void PerformCustomBackBehaviour() override;

    /// The submit button.
    void OnSubmitButton();
    /// Closes the current tag's window; also goes on once the grade shows.
    void OnTap();
    /// A cat's skill button, pressed while a scoring tag's window is open. A skill that does not apply is spent, and
    /// not sent.
    bool ActivateSkill(int catID, const CatSkillData& skill);
    const std::vector<VOSK::Online::AVOSKPhotoNodeService::ActiveSkillUse>& ActiveSkillsUsed() const {
        return m_activeSkillsUsed;
    }

    ScreenStates State() const { return m_screenState; }
    const std::shared_ptr<PhotoScoringCalculator::SubmitPhotoData>& SubmitPhotoData() const {
        return m_submitPhotoData;
    }
    /// The likes shown so far.
    int ShownLikes() const { return m_total; }

private:
    using Photo = VOSK::Online::AVOSKPhotoNodeService::Photo;

    void OnCreate() override;

    Photo MakePhoto() const;
    void ShowButtons(bool shown) const;
    void FillTagLists() const;
    Routine AutoSubmitRoutine();
    Routine PayEnergyCostAndSubmitRoutine();
    Routine PhotoNodeStartRoutine();
    Routine OrphanRoutine();
    Routine CountTagScores();
    Routine DisplayStep(int add, bool scoring);
    Routine PhotoNodeEndRoutine();
    Routine LaunchRewardFlow();
    void ShowGrade();
    void SetLikes(int likes) const;
    void FillBar(int likes) const;
    void EnableSkillButtons(bool enable) const;

    // Set in the scene.
    Handle<RawImage> m_photo;
    Handle<SceneObject> m_submitButton, m_backButton;
    Handle<CostContainerComposite> m_energyCost;
    Handle<SceneObject> m_scorePanel;
    Handle<Ombrel::UI::LocaliseSmartText> m_tagName, m_tagScore, m_likesText, m_gradeText;
    Handle<SceneObject> m_tagDisplay, m_skillContinueButton, m_continueButton, m_savedText;
    Handle<Ombrel::UI::ImageSlicedFilled> m_gradeBar;
    /// One for each cat that a photo may hold; each shows its cat's active skill as a button.
    std::vector<Handle<CatComposite>> m_skillSlots;
    /// Where each grade's mark stands along the bar, the best grade first.
    std::vector<float> m_gradeMarkPositions;
    /// The bar's end stands for the maximum score and this much of it again.
    float m_barOverfillPercentage = 0.25f;
    float m_tagDisplayTime = 0.8f;
    float m_barFillSpeed = 0.5f;
    float m_tagBetweenDelay = 0.3f;

    std::shared_ptr<EnterParams> m_enterParams;
    PhotoRequirementManager::RequirementPtr m_photoRequirement;
    std::vector<CatPtr> m_photoCats;
    std::vector<int> m_catIDs, m_itemIDs;
    ScreenStates m_screenState = ScreenStates::INTRO;
    bool m_submitting = false;
    bool m_waitForTap = false;
    int m_currentTagIndex = -1;
    bool m_exiting = false;
    int m_total = 0;
    int m_maxScore = 1;
    std::optional<PhotoGradeScale> m_gradeScale;
    std::shared_ptr<PhotoScoringCalculator::SubmitPhotoData> m_submitPhotoData;
    PhotoScoringCalculator m_calculator;
    std::vector<VOSK::Online::AVOSKPhotoNodeService::ActiveSkillUse> m_activeSkillsUsed;
};
