#pragma once

#include <vector>

#include "game/app/views/VOSKUIPopup.h"
#include "game/breeding/BreedingStall.h"
#include "game/model/cats/CatData.h"

class CatComposite;
class ModifierListingUI;
class VOSKButton;
namespace Ombrel::UI {
class LocaliseSmartText;
class SmartText;
}  // namespace Ombrel::UI
using Ombrel::UI::LocaliseSmartText;
using Ombrel::UI::SmartText;

/// The popup ("ModifierSelect") where the player chooses at most one breeding modifier: before a breed, to go with
/// its start, or while one runs, to roll its litter again with it. The choice is one list that the breeding screens
/// share, and it is forgotten when the parents change or the player leaves breeding.
class ModifierSelectScreen : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        bool BeforeBreed = false;
        int BreedSecs = 0;
        CatPtr Mother, Father;
        BreedingStallPtr Stall;
        bool FreeEnergyBreed = false;
    };

    static void Describe(Type<ModifierSelectScreen>& type);
    /// The item ids chosen; at most one.
    static std::vector<int>& SelectedModifiers();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    void ModifierSelected(int itemID);
    void RemoveSelection();
    void ConfirmModifierSelect();
    void ApplyNewModifier();
    /// Starts the breed of the chosen parents with the choice, and celebrates it. Its button stays hidden unless a
    /// scene shows it.
    void StartBreeding();
    const std::shared_ptr<EnterParams>& GetEnterParams() const { return m_enterParams; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnViewEntered(Handle<UIView> previous, Handle<UIView> next);
    void RefreshList();
    void RefreshSelection();
    void ShowBreedTime();
    void PlayBreedSound() const;
    Routine Countdown();
    Routine DelayInput();
    Routine Reroll();
    Routine BreedStart();

    Handle<ModifierListingUI> m_listingTemplate, m_activeListing;
    Handle<SceneObject> m_activeSlot, m_emptySlot, m_addButtonContainer, m_confirmButtonContainer, m_noneSelected;
    Handle<SceneObject> m_timerContainer, m_breedButtonContainer;
    Handle<VOSKButton> m_addButton;
    Handle<SmartText> m_timeText, m_timerText;
    Handle<CatComposite> m_catComposite;
    std::string m_breedButtonEvent;

    std::vector<Handle<ModifierListingUI>> m_listings;
    std::shared_ptr<EnterParams> m_enterParams;
    int m_prevMotherID = -1, m_prevFatherID = -1;
    bool m_rerolling = false;
    bool m_breeding = false;
};

/// Says why a modifier can do nothing for the chosen parents.
class ModifierUnavailablePopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        explicit EnterParams(int modifierID) : ModifierID(modifierID) {}
        int ModifierID;
    };

    static void Describe(Type<ModifierUnavailablePopup>& type);
    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    Handle<ModifierListingUI> m_listing;
    Handle<LocaliseSmartText> m_infoText;
};
