#pragma once

#include <optional>
#include <vector>

#include "game/app/views/VOSKUIScreen.h"
#include "game/breeding/BreedingStall.h"

class Animator;
class Badges;
class ModifierInProgressUI;
class Nursery3DScreen;
class NurseryVisitorCats;
class VOSKButton;

/// Where the player watches a breed, starts the next one and meets the litter. The 3D set behind it is
/// `Nursery3DScreen`; both work on the first stall. It is `GameContext`'s `NurseryScreen`.
class NurseryScreen : public VOSKUIScreen {
public:
    struct EnterParams : ViewEnterParams {
        explicit EnterParams(bool newBreed) : NewBreed(newBreed) {}
        /// Entered right after a breed was started.
        bool NewBreed = false;
    };

    static void Describe(Type<NurseryScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    void RefreshUI();
    void RefreshBreedInProgressCats(bool isNewBreed, bool updatePose);
    void ShowBreedButtonBadge();
    void SetActiveVisitors();

    void OnBreedingSelectClick();
    /// With a scent in use, the slot's animation uses it up first and then calls `MeetCat`.
    void OnMeetButtonClick();
    void MeetCat();
    void OnModifierIconClick();

    const BreedingStallPtr& Stall() const { return m_stall; }
    Handle<Nursery3DScreen> Nursery3D() const;
    const Handle<NurseryVisitorCats>& VisitorCats() const { return m_nurseryVisitorCats; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnBreedReadyToCollect();
    void OnStallUpdated(const BreedingStallPtr& stall);
    void OnGuestsUpdated();
    void OnViewChanging(Handle<UIView> previous, Handle<UIView> next);

    Handle<SceneObject> m_noFreeStallsUI, m_breedButton, m_breedButtonCTA, m_noStallMessage;
    Handle<VOSKButton> m_meetCatButton;
    Handle<SceneObject> m_canvas;
    Handle<Badges> m_breedButtonBadges;
    Handle<ModifierInProgressUI> m_addModifierButton;
    Handle<NurseryVisitorCats> m_nurseryVisitorCats;
    /// Its "ModifierEnd" uses the breed's scent up, and ends by calling `MeetCat`.
    Handle<Animator> m_animator;
    std::string m_onBreedButtonClickedSFX;
    /// The idle that each visitor spot plays, by spot.
    std::vector<int> m_visitorAnims;

    BreedingStallPtr m_stall;
    bool m_introPending = false;
    /// Whether the visitor panel was last hidden for a breed; unset until it is first drawn in a visit.
    std::optional<bool> m_visitorsHidden;
};
