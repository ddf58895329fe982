#pragma once

#include <vector>

#include "game/app/views/VOSKUIScreen.h"
#include "game/breeding/BreedingStall.h"
#include "game/model/cats/CatData.h"

class BreedingCompare;
class BreedingManager;
class CatAgent;
class CatComposite;
class CostContainerComposite;
class EnergyTimerUI;
namespace Ombrel::UI {
class LocaliseSmartText;
}
using Ombrel::UI::LocaliseSmartText;
class ModifierInProgressUI;
class TimerUI;
class UI3DCamera;
class UI3DImage;
class VOSKButton;

/// Where the player picks a mother and a father for a breed in one stall, and starts it with a breeding ticket or a
/// free breeding energy. Each side steps through its candidates, owned adults and visitors; the screen says why the
/// pair shown cannot breed. A started breed leads to the nursery.
class ParentSelectionScreen : public VOSKUIScreen {
public:
    enum class PreviousScreen { Breeding, Missions };

    struct BreedingSelectionParams : ViewEnterParams {
        BreedingSelectionParams(BreedingStallPtr stall, PreviousScreen previous, CatPtr focusCat)
            : BreedingStall(std::move(stall)), PrevScreen(previous), FocusCat(std::move(focusCat)) {}

        BreedingStallPtr BreedingStall;
        PreviousScreen PrevScreen = PreviousScreen::Breeding;
        CatPtr FocusCat;
    };

    static void Describe(Type<ParentSelectionScreen>& type);
    /// The order of both sides: the special guest, then visitors, cats free to act, rarer patterns, higher ids.
    static void SortCandidates(std::vector<CatPtr>& cats);
    /// From index, by the sign of the direction (0 counts as forwards), wrapping at both ends.
    static int Step(int index, int direction, int count);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override { OnBack(); }

    void ChangeLeftCat(int direction);
    void ChangeRightCat(int direction);
    void StartBreeding(bool freeEnergyBreed);
    void OnBack();
    void OnModifierSelect();
    /// The family tree of the cat on that side.
    void OnClickedMother();
    void OnClickedFather();
    bool CurrentPairCanBreed() const;

    const CatPtr& CurrentFemale() const { return m_currentFemale; }
    const CatPtr& CurrentMale() const { return m_currentMale; }

private:
    void OnUserUpdated();
    void BindStage();
    void PlayAnimationsOnFocusRegained();
    void ResetAnimationFlags();
    void ShowLineage(const CatPtr& cat, const char* missing);
    void ChooseCats(const CatPtr& focusCat, bool resetIndices);
    void OnSelectionChanged(bool female);
    void RefreshCatViews();
    void RefreshBreedUI();
    void ShowError(const std::string& key);
    void RefreshModifierSlot();
    Routine BreedStart(bool freeEnergyBreed);
    Routine InvalidCats();
    Routine RefreshWhenEnergyReturns();

    Handle<BreedingCompare> m_catInfoMale, m_catInfoFemale;
    Handle<LocaliseSmartText> m_femaleIndexText, m_maleIndexText;
    std::vector<Handle<SceneObject>> m_femaleArrows, m_maleArrows;
    Handle<CatAgent> m_motherAgent, m_fatherAgent;
    Handle<UI3DCamera> m_motherCamera, m_fatherCamera;
    Handle<UI3DImage> m_motherImage, m_fatherImage;
    Handle<CatComposite> m_catComposite;
    std::string m_breedButtonEvent;
    Handle<SceneObject> m_backButton;
    Handle<ModifierInProgressUI> m_modifierButton;
    Handle<VOSKButton> m_breedButton, m_freeEnergyButton;
    /// The paid breed's price, on its button.
    Handle<CostContainerComposite> m_breedCost;
    Handle<LocaliseSmartText> m_freeEnergyButtonText;
    Handle<EnergyTimerUI> m_freeBreedEnergyTimerUI;
    Handle<TimerUI> m_freeBreedTimerUI;
    Handle<LocaliseSmartText> m_breedErrorText;

    BreedingStallPtr m_selectedStall;
    std::vector<CatPtr> m_femaleCats, m_maleCats;
    CatPtr m_currentFemale, m_currentMale;
    int m_currentFemaleIndex = -1, m_currentMaleIndex = -1;
    // The expected time that the modifier screen shows; nothing on this screen knows it, so it stays 0 unless the
    // scene sets it.
    int m_currentBreedSecs = 0;
    bool m_canApplyModifiers = false;
    PreviousScreen m_previousScreen = PreviousScreen::Breeding;
    CatPtr m_mostRecentCatChanged;
    RoutineHandle m_startRequest;
    bool m_resetAnimationFlagsOnFocusRegained = false;
    bool m_invalidCats = false;
    bool m_waitingForEnergy = false;
};
