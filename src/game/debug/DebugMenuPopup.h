#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "lib/ui/flow/UIView.h"

class VOSKButton;

namespace Ombrel::UI {
class SmartText;
}

/// The yes-or-cancel box that every debug page asks through.
class DebugConfirmationPopup : public Component {
public:
    static void Describe(Type<DebugConfirmationPopup>& type);

    void Show(std::string text, std::function<void()> onYes);
    void Hide();
    void OnCancelPressed() { Hide(); }
    /// Hides first, so that an action which asks again leaves the box open.
    void OnYesPressed();

private:
    Handle<Ombrel::UI::SmartText> m_text;
    std::function<void()> m_onYes;
};

/// The QA menu: a header with the player's ids and versions, a first page of buttons that act on the whole game, and
/// the debug pages, each an object of `m_subMenus`. It exists only in a QA run, where it lies loaded over every view
/// without joining the flow's stack, so the game goes on beneath it; `GlobalDebug` shows it. Anywhere else it removes
/// itself on its first frame.
class DebugMenuPopup : public UIPopup {
public:
    static constexpr int RequiredFingersToOpen = 4;
    static constexpr std::string_view ViewName = "DebugMenuPopup";

    static void Describe(Type<DebugMenuPopup>& type);
    /// False unless a QA run has loaded it.
    static Handle<DebugMenuPopup> Instance();

    Handle<SceneObject> Menu() const { return m_menu; }
    bool IsOpen() const { return m_menu && m_menu->IsActiveSelf(); }
    /// Shows the menu on its first page.
    void Open();

    void RefreshHeaderText();
    /// Shows that page and hides every other one; a number that is no page hides them all.
    void SetCurrentDebugMenu(int menuIndex);
    /// Shows that part of the first page, the page buttons or the actions, and hides the others.
    void ShowFirstPageTab(int tab);
    void CloseDebug();
    void RestoreInputScope();
    void ShowConformationPopup(std::string text, std::function<void()> onYes);
    /// Covers the app after a snapshot has been loaded, with input off, until it is started again.
    void ShowSnapshotUI();
    DebugConfirmationPopup& ConfirmationPopup() { return *m_confirmationPopup; }

    void CopySolvaneID();
    void GoToPhotoFeed();
    void Reboot();
    void ForceCloudSave();
    void LoadCloudSave();
    /// The platform's own list of saved games, to take one of them.
    void PickCloudSave();
    void DeleteCloudSave();
    void GetServerCloudData();
    void ResetBalancingCache();
    void DeleteProfile();
    void ResetClearProfileButton();
    void ResetRandomiseSanctuaryButton();
    void ResetBreedingTimer();
    /// Closes the menu and plays one pass of the soak test.
    void StartSoakTest();

    /// The first tap starts a three-second countdown on the button; a second tap within it acts.
    void ClearProfile();
    void RandomiseSanctuary();

    // These do nothing.
    void SkipBreedingOnClick() {}
    void PopulationLimitIncrementOnClick(bool) {}
    void PopulationLimitMaxOnClick(bool) {}
    void TogglePanZoom() {}
    void _ShuffleCats() {}
    void _ResetFirstTimeCatPropInteractionAnimation() {}
    void SkipBuildingOnClick() {}
    void LaunchRateGame() {}
    void ToggleFPSDebug() {}
    void ToggleLanguageDebug() {}
    void _ToggleDebugLocalisation() {}
    void UpdateDebugLocalisation() {}

    /// Read and written by nothing.
    int NumFingers = 0;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Routine ClearProfileCoroutine();
    Routine RandomiseSanctuaryConfirmCoroutine();
    Routine RandomiseSanctuaryCoroutine();
    Routine LoadCloudData();
    Routine GetServerCloudDataRoutine();
    void BuildPageButtons();

    Handle<SceneObject> m_menu;
    Handle<Ombrel::UI::SmartText> m_solvaneIDText, m_versionInfoText, m_abVersionsText, m_nufStepText;
    Handle<Ombrel::UI::SmartText> m_clearProfileButtonText, m_randomiseSanctuaryButtonText, m_debugLocalisationText;
    Handle<SceneObject> m_profileClearedUI, m_snapshotLoadedUI;
    Handle<DebugConfirmationPopup> m_confirmationPopup;
    /// The pages, the first page first: by default the children of `m_pages`.
    std::vector<Handle<SceneObject>> m_subMenus;
    Handle<SceneObject> m_pages;
    /// The parts of the first page that its tabs choose between.
    std::vector<Handle<SceneObject>> m_firstPageTabs;
    /// Copied once for each page after the first, into the first page's list.
    Handle<VOSKButton> m_pageButtonTemplate;

    RoutineHandle m_clearProfileCoroutine, m_randomiseSanctuaryCoroutine;
};
