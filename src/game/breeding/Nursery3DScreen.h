#pragma once

#include <vector>

#include "game/app/views/IBackdrop.h"
#include "game/breeding/BreedingStall.h"
#include "game/model/cats/CatData.h"
#include "lib/ui/flow/UIView.h"

class Animator;
class BreedingSuccessSetup;
class Camera;
class CatAgent;
class CatTapVFX;
namespace Ombrel::UI {
class LocaliseSmartText;
}
using Ombrel::UI::LocaliseSmartText;
class SkipTimerUI;

/// The nursery's 3D set, behind `NurseryScreen`: the parents while they breed, the finished breed with its basket, the
/// reveal of the kitten, and the visitors who wait while no breed runs. It is `GameContext`'s `Nursery3D`, loaded with
/// the game and switched on by the views that want it. Its own overlay holds the breed's countdown and skip button.
class Nursery3DScreen : public UIScreen, public IBackdrop {
public:
    static void Describe(Type<Nursery3DScreen>& type);

    const Handle<Camera>& GetCamera() const { return m_camera; }
    Handle<Camera> BackdropCamera() const override { return m_camera; }
    void SetBackdropActive(bool active) override;
    const std::vector<Handle<CatAgent>>& VisitorLocators() const { return m_visitorLocators; }
    const Handle<CatAgent>& SpecialVisitorLocator() const { return m_specialVisitorLocator; }

    void PlayNurseryIntro();
    /// Null parents hide their agents. A new breed starts both in idle 0, any other in the same random idle 1 to 4.
    void ShowBreedInProgressCats(CatPtr mother, CatPtr father, const BreedingStallPtr& stall, bool isNewBreed,
                                 bool updatePose);
    void ShowSkipTimerUI(bool visible);
    void RefreshSkipTimerUI(const BreedingStall& stall);
    void OnBreedReadyToCollect();
    void SkipTimerOnClick();
    void HideCatParents();
    void ShowBreedingVisitors(bool show);
    /// Places the visitors who are not the special guest on the spots, in the server's order.
    void ShowVisitors(const std::vector<CatPtr>& visitors, const std::vector<int>& animations);
    /// The special guest's own spot; a null cat hides it.
    void ShowSpecialVisitor(const CatPtr& specialGuest);
    /// Shows the running breed on the success screen, from its own camera.
    void ViewButtonOnClick();

    void ShowBreedingSuccessSetup(const CatPtr& mother, const CatPtr& father);
    void HideBreedingSuccessSetup();
    void ShowInProgressViewSetup();
    void HideInProgressViewSetup();

    void TransitionToCatReveal();
    void SkipCatRevealAnimation();
    /// Puts the reveal set-up, with its own camera, in place of the finished breed, and starts its animation afresh.
    void SwapRevealSetups();
    /// The kitten that the reveal set-up shows in its basket.
    void InitialiseBreedingRevealSetup(CatPtr cat);
    void HideBreedingRevealSetup();
    /// Moves the reveal set-up's camera in on the kitten; its own animation calls it once the kitten is in view.
    void TriggerBreedRevealAnim();
    bool BreedingRevealSetup() const;
    bool IsTransitioningToCatReveal() const { return m_isTransitioningToCatReveal; }
    bool BreedReadyShown() const { return m_breedReadyToCollect; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStallUpdated(const BreedingStallPtr& stall);
    Routine ShowBreedReady();
    Routine RevealAfter(float seconds);

    /// Every parent that can be petted uses this camera and effect, or those of the in-progress view while it shows.
    void PointParentsAt(const Handle<Camera>& camera, const Handle<CatTapVFX>& effect);
    /// The success screen has a countdown of its own, so the set's steps aside meanwhile.
    void HideOverlay();
    void RestoreOverlay();

    Handle<Camera> m_camera;
    Handle<CatTapVFX> m_catTapVFX;
    Handle<Animator> m_animator;
    Handle<CatAgent> m_breedingMotherCat, m_breedingFatherCat, m_breedFinishedMotherCat, m_breedFinishedFatherCat;
    Handle<SceneObject> m_breedInProgressUI, m_skipTimerUIParent, m_readyUI;
    std::vector<Handle<SkipTimerUI>> m_skipTimerUI;
    Handle<SceneObject> m_reducedTimerDisplay, m_standardTimerDisplay;
    Handle<LocaliseSmartText> m_fasterBreedPercentText;
    std::vector<Handle<CatAgent>> m_visitorLocators;
    Handle<CatAgent> m_specialVisitorLocator;
    Handle<SceneObject> m_viewButton;
    std::string m_onViewButtonClickedSFX;
    Handle<BreedingSuccessSetup> m_breedingSuccessSetup;
    Handle<SceneObject> m_inProgressAltViewSetup;
    Handle<Camera> m_inProgressAltViewCamera;
    Handle<CatTapVFX> m_inProgressAltViewCatTapVFX;
    Handle<SceneObject> m_visitorsBreedBegin;
    Handle<SceneObject> m_breedFinishedSetup, m_breedingRevealSetup;
    Handle<CatAgent> m_breedingRevealCat;
    Handle<Animator> m_breedingRevealAnimatior;
    /// How long the collection waits for the animated move in before it brings the kitten out without it.
    float m_revealTransitionSeconds = 2.0f;

    bool m_breedReadyToCollect = false;
    bool m_overlayHidden = false;
    bool m_isTransitioningToCatReveal = false;
    int m_activeStallID = -1;
};
