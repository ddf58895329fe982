#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/breeding/BreedingStall.h"
#include "game/model/cats/CatData.h"

class Animator;
class BreedingStallComposite;
class CatAgent;
class CatComposite;
class CatNameComponent;
class SkipTimerUI;
namespace Ombrel::UI {
class LocaliseSmartText;
}

/// A breed on show: its two parents by name, the stall's countdown and the 3D nursery from another camera. Entered with
/// `NewSuccess` right after a breed began, it celebrates it instead, and from a number of breeds on its OK first asks
/// the player to allow notifications.
class BreedingSuccessScreen : public VOSKUIScreen {
public:
    struct BreedingSuccessParams : ViewEnterParams {
        BreedingSuccessParams(BreedingStallPtr stall, CatPtr mother, CatPtr father, bool newSuccess)
            : Stall(std::move(stall)), Mother(std::move(mother)), Father(std::move(father)), NewSuccess(newSuccess) {}
        BreedingStallPtr Stall;
        CatPtr Mother, Father;
        bool NewSuccess = false;
    };

    /// The player allowed notifications from this screen.
    static Event<>& OnNotifsAllowed();
    /// The player pressed the opt-in panel's OK.
    static Event<>& OnScreenShown();

    static void Describe(Type<BreedingSuccessScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void PerformCustomBackBehaviour() override { OKClicked(); }

    void OKClicked();
    void OnOKClicked();
    void OnNotificationRegistered(bool success, const std::string& messageOrToken);
    bool NotificationPanelShown() const;

private:
    Routine ShowBreedNotiofication();
    static Routine WaitForRegistration();

    Handle<CatNameComponent> m_motherName, m_fatherName;
    Handle<BreedingStallComposite> m_stallComposite;
    Handle<CatComposite> m_composite;
    std::vector<Handle<SkipTimerUI>> m_timers;
    Handle<SceneObject> m_reducedTimerDisplay, m_standardTimerDisplay;
    Handle<SceneObject> m_breedingNotif, m_content;
    Handle<Animator> m_animator;
    Handle<Ombrel::UI::LocaliseSmartText> m_fasterBreedPercentText;
    std::string m_enterEvent, m_okButton;
    float m_showBreedNotifPanel = 0.5f;
    bool m_notifying = false;
};

/// The nursery's celebration of a new breed: the two parents, in one of a few stagings drawn at random.
class BreedingSuccessSetup : public Component {
public:
    static void Describe(Type<BreedingSuccessSetup>& type);

    void Initialise(const CatPtr& mother, const CatPtr& father);
    int Variation() const { return m_variation; }

private:
    Handle<CatAgent> m_breedingSuccessCat1, m_breedingSuccessCat2;
    std::vector<Handle<Animator>> m_animators;
    int m_variations = 2;
    std::string m_key = "breedingVariation";
    /// The idle that each parent plays in each staging, mother then father.
    std::vector<int> m_motherIdles, m_fatherIdles;
    int m_variation = -1;
};
