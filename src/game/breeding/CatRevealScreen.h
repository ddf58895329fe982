#pragma once

#include <vector>

#include "engine/async/Routine.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/breeding/CatRevealParams.h"
#include "game/model/VOSKUser.h"

class Animator;
class CatAgent;
class CatComposite;
class CatSkillComponent;
class InputField;
class NewGeneEntryUI;
class CanvasGroup;
namespace Ombrel::UI {
class SmartText;
}
using Ombrel::UI::SmartText;
class UI3DCamera;
class UI3DImage;
class VOSKButton;

/// Presents a newly arrived cat ("CatReveal"): the cat on stage, its skills, the genes the player has never owned,
/// and its name, proposed and editable. It talks to its opener only through `CatRevealScreenParams`.
class CatRevealScreen : public VOSKUIPopup {
public:
    using CatRevealScreenParams = ::CatRevealScreenParams;

    static void Describe(Type<CatRevealScreen>& type);
    /// Which idle suits each personality gene.
    static int GetPersonalityAnimIndex(int personalityID);
    /// Whether a reveal presents the genes that the cat is the first to show; true unless the tutorial holds them back.
    static bool ShowNewGenesAllowed();
    static void SetShowNewGenesAllowed(bool allowed);

    /// A gene type, the point of the cat that shows it, and the badge that pops there.
    struct NewGeneInformation {
        static void Describe(Type<NewGeneInformation>& type);
        GeneType Gene = GeneType::Pattern;
        Handle<SceneObject> SpawnPoint;
        Handle<Animator> NewBadgeAnimator;
    };

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    /// While the new genes are shown, the back key closes their panel; otherwise it does nothing.
    void PerformCustomBackBehaviour() override;

    /// Closes the new-gene panel and lets the name be confirmed.
    void NewGenesButtonClicked();
    void PlayBadgeAnimation(GeneType type);
    /// Where the gene's entry flies from and back to; the origin for a type without a point.
    Vec3 GetSpawnPointForType(GeneType type) const;
    /// The new gene types, in the order of `m_geneInfo`.
    const std::vector<GeneType>& NewGenes() const { return m_newGenes; }
    bool NewGenePanelOpen() const { return m_revealAnimActive; }
    const std::vector<Handle<NewGeneEntryUI>>& GenePopups() const { return m_genePopups; }

    void _OnRandomizeClick();
    void _OnEditEnd();
    void _OnContinueClick();

    const CatPtr& Cat() const { return m_cat; }
    const std::shared_ptr<CatRevealScreenParams>& EnterParams() const { return m_enterParams; }
    const Handle<VOSKButton>& ConfirmNameButton() const { return m_confirmNameButton; }
    const std::string& CurrentName() const { return m_currentName; }

private:
    void UpdateCatInfo();
    void PopulateSkills();
    void ShowNewGenes();
    bool PresentsNewGenes() const;
    /// Readies the entries, pops the badges and, when the genes are presented, flies the entries in.
    Routine NewGeneFlow();
    Routine HideNewGenes();

    std::vector<Handle<CatComposite>> m_catComposites;
    Handle<CatAgent> m_adultCatAgent, m_kittenCatAgent;
    Handle<UI3DCamera> m_camera;
    Handle<UI3DImage> m_image;
    Handle<CatSkillComponent> m_passiveSkillComponent, m_activeSkillComponent;
    Handle<VOSKButton> m_confirmNameButton;
    Handle<InputField> m_inputField;
    Handle<SmartText> m_catNameText;
    Handle<SceneObject> m_newGeneParent;
    std::vector<Handle<NewGeneEntryUI>> m_genePopups;
    Handle<SceneObject> m_topRow, m_bottomRow;
    Handle<SceneObject> m_continueButton;
    Handle<CanvasGroup> m_canvasGroup;
    std::vector<NewGeneInformation> m_geneInfo;
    float m_introTiming = 0.8f;
    float m_timeBetweenBadges = 0.25f;
    float m_timeBetweenGenesArrive = 0.5f;
    float m_timeBetweenGenesLeave = 0.15f;
    float m_continueButtonWait = 0.5f;

    std::shared_ptr<CatRevealScreenParams> m_enterParams;
    CatPtr m_cat;
    std::string m_currentName;
    VOSKUser::GeneMap m_newGeneID;
    std::vector<GeneType> m_newGenes;
    bool m_revealAnimActive = false;
};
