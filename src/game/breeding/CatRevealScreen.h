#pragma once

#include <map>
#include <vector>

#include "engine/async/Routine.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatRevealParams.h"

class Animator;
class BreedRevealGeneticInfo;
class GeneBalancingData;
class NameManager;
class CatAgent;
class CatComposite;
class CatSkillComponent;
class InputField;
class NewGeneEntryUI;
class CanvasGroup;
namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI
using Ombrel::UI::SmartText;
class UI3DCamera;
class UI3DImage;
class VOSKButton;

/// Presents a newly arrived cat ("CatReveal"): the cat walks on stage between its parents, its genes are rated in
/// stars, the genes the player has never owned pop on it and fly onto a panel of their own, and its name is proposed
/// and editable. It talks to its opener only through `CatRevealScreenParams`.
///
/// Three animators stage it, and their events drive it: the screen's (`RevealIntro`, then the new-gene panel on
/// `NewGenes` and `ExitNewGenes`) calls `_SetAnimFinished` at the end of the intro and of the panel's arrival; the 3D
/// set's calls `FlashNewBadges` through its `BreedRevealBridge` once the cat has sat down.
class CatRevealScreen : public VOSKUIPopup {
public:
    using CatRevealScreenParams = ::CatRevealScreenParams;

    static void Describe(Type<CatRevealScreen>& type);
    /// Which idle suits each personality gene.
    static int GetPersonalityAnimIndex(int personalityID);
    /// Whether a reveal presents the genes that the cat is the first to show; true unless the tutorial holds them back.
    static bool ShowNewGenes();
    static void SetShowNewGenes(bool shown);
    /// The reveal stays open once its name is confirmed: whoever opened it closes it this way when done with it.
    /// Closing takes the top-most popup, so nothing happens while no reveal is open.
    static void CloseOpenReveal();

    /// What stands for one kind of gene on the reveal: one look for a gene the player owned already, another for one
    /// that is new.
    struct SurprisePair {
        static void Describe(Type<SurprisePair>& type);
        void SetIsSurprise(bool surprise) const;

        Handle<SceneObject> m_normal, m_surprise;
    };

    /// A gene type, the point of the cat that shows it, and the badge that pops there.
    struct NewGeneInformation {
        static void Describe(Type<NewGeneInformation>& type);
        GeneType Gene = GeneType::Pattern;
        Handle<SceneObject> SpawnPoint;
        Handle<Animator> NewBadgeAnimator;
    };

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    /// Closes the new-gene panel while it is open; skips the reveal to its end while it runs, and opens the panel at
    /// once while it waits for the badges; else asks whether to leave the game.
    void PerformCustomBackBehaviour() override;

    /// From the screen's animation, at the end of the intro and of the new-gene panel's arrival.
    void _SetAnimFinished();
    /// From the 3D set's animation: the new genes' badges pop on the cat, and the panel follows the intro.
    void FlashNewBadges();
    bool AnimFinished() const { return m_animFinished; }

    /// Closes the new-gene panel and lets the name be confirmed.
    void NewGenesButtonClicked();
    /// Pops a new gene's badge on the cat; once the panel of new genes is open, it only flashes there.
    void PlayBadgeAnimation(GeneType type);
    /// Shrinks away the badges on the cat as the panel of new genes opens.
    void HandBadgesToPanel() const;
    /// Where the gene's entry flies from and back to; the origin for a type without a point.
    Vec3 GetSpawnPointForType(GeneType type) const;
    /// The new gene types, in the order of `m_geneInfo`, worked out once a visit.
    const std::vector<GeneType>& GetNewGenes();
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

protected:
    void OnCreate() override;

private:
    void UpdateCatInfo();
    void SetFirstBreedCatName();
    void PopulateSkills();
    void PopulateParent(const Handle<CatAgent>& agent, int catID);
    /// Whether the panel of new genes follows the reveal.
    bool PresentsNewGenes() const;
    void InstantShowGenes();
    void ShowGeneStars(bool instantly);
    /// Puts the spots of the new genes in rows under the kitten, or back on the cat when it is seen alone.
    void PlaceGeneSpots(bool family);
    void StartRevealingNewGenes();
    void RegisterNameTokens(bool continued) const;
    Routine InitialiseGenePopups(std::vector<GeneType> newGenes);
    Routine FlashBadges();
    Routine RateGenes();
    Routine RevealNewGenes(std::vector<GeneType> newGenes);
    Routine HideNewGenes();

    std::vector<Handle<CatComposite>> m_catComposites;
    Handle<CatAgent> m_adultCatAgent, m_kittenCatAgent, m_motherCatAgent, m_fatherCatAgent;
    Handle<Animator> m_anim, m_3DAnimator, m_cameraAnim;
    /// The revealed cat's own, taken from its agent.
    Handle<Animator> m_catAgentAnim;
    Handle<NameManager> m_nameManager;
    const GeneBalancingData* m_geneData = nullptr;
    SurprisePair m_eyesSurprise, m_bodySurprise, m_patternSurprise;
    std::vector<Handle<BreedRevealGeneticInfo>> m_geneticInfo;
    Handle<UI3DCamera> m_camera;
    Handle<UI3DImage> m_image;
    /// Says whether a kitten was born or another cat arrived.
    Handle<Ombrel::UI::LocaliseTextBase> m_titleText;
    Handle<CatSkillComponent> m_passiveSkillComponent, m_activeSkillComponent;
    Handle<VOSKButton> m_confirmNameButton;
    Handle<InputField> m_inputField;
    Handle<SmartText> m_catNameText;
    Handle<SceneObject> m_newGeneparent;
    std::vector<Handle<NewGeneEntryUI>> m_genePopups;
    Handle<SceneObject> m_topRow, m_bottomRow;
    Handle<Animator> m_continueButtonAnimator;
    Handle<CanvasGroup> m_canvasGroup;
    std::vector<NewGeneInformation> m_geneInfo;
    float m_timeBetweenBadges = 0.25f;
    /// Between its parents the kitten is small, so its new genes' badges stand in rows under its paws instead of on
    /// it: the middle of the first row, in the picture, and the step from one badge to the next across and down.
    Vec2 m_familyBadgeRow{0, -150};
    Vec2 m_badgeStep{124, 54};
    /// Where each gene's spot stands on a cat seen alone.
    std::vector<Vec2> m_spotPositions;
    float m_timeBetweenGenesArrive = 0.5f;
    float m_timeBetweenGenesLeave = 0.15f;
    float m_continueButtonWait = 0.5f;
    float m_firstRatingWait = 0.6f;
    float m_timeBetweenRatings = 0.6f;

    std::shared_ptr<CatRevealScreenParams> m_enterParams;
    /// The scene that was active before the reveal made its own so, given back when it closes.
    Handle<Scene> m_lastActiveScene;
    CatPtr m_cat;
    std::string m_currentName;
    VOSKUser::GeneMap m_newGeneID;
    std::vector<GeneType> m_newGenes;
    bool m_newGenesComputed = false;
    std::map<GeneType, Handle<SceneObject>> m_newGeneSpawnDict;
    std::map<GeneType, Handle<Animator>> m_newGeneBadgeAnimatorDict;
    bool m_animFinished = false;
    bool m_revealAnimActive = false;
    /// The panel's entries were put in place at once, by a skip.
    bool m_genesShownInstantly = false;
    bool m_panelOpened = false;
    /// Once closed, the panel stays so for the visit, whatever the intro's late events say.
    bool m_panelClosed = false;
    bool m_badgesFlashed = false;
    RoutineHandle m_flashing, m_revealing, m_rating;
};
