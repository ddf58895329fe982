#pragma once

#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class Button;
class DebugBalancingUI;
class InputField;

namespace Ombrel::UI {
class SmartText;
}

/// A row of an A/B version list: the version's text and its button, delete on an edited row, add on a server row.
class DebugBalancingVersionUI : public Component {
public:
    static void Describe(Type<DebugBalancingVersionUI>& type);

    void Initialize(std::string text, Handle<DebugBalancingUI> ui, bool enableTextField, bool enableButton);
    std::string VersionText() const;
    void SetButtonInteractable(bool interactable);
    bool ButtonInteractable() const;
    void OnDeleteButtonPressed();
    void OnAddButtonPressed();

private:
    Handle<InputField> m_versionText;
    Handle<Button> m_button;
    Handle<DebugBalancingUI> m_debugBalancingUI;
};

/// The balancing page: the player's A/B versions, a list of them to edit, and the versions that the server knows,
/// each of which can be added to the edited list once.
class DebugBalancingUI : public DebugPage {
public:
    static void Describe(Type<DebugBalancingUI>& type);

    /// Same texts, counted alike, in any order.
    static bool SameVersions(const std::vector<std::string>& edited, const std::vector<std::string>& current);

    void RefreshUI();
    void RemoveChangedVersionUI(Handle<DebugBalancingVersionUI> ui);
    void RefreshExistingVersions();
    bool VersionAdded(const std::string& version) const;
    void AddExistingVersionToChanges(Handle<DebugBalancingVersionUI> row);
    void _OnAddNewVersionPressed();
    void _OnPressedClear();
    bool CurrentVersionMatchesDefaultVersion() const;
    void ResetClearProfileButton();
    void CloseOnClick() { Close(); }
    // The server keeps one balancing version for everybody, so these have nothing to do.
    void _OnUpdateOnClick() {}
    void _OnClearProfilePressed() {}

    const std::vector<Handle<DebugBalancingVersionUI>>& EditedRows() const { return m_debugChangedVersions; }
    const std::vector<Handle<DebugBalancingVersionUI>>& ServerRows() const { return m_existingChangedVersions; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<std::string> CurrentVersions();
    void RebuildEditedRows();
    Handle<DebugBalancingVersionUI> AddEditedRow(std::string text);
    Routine FetchServerVersions();

    Handle<Ombrel::UI::SmartText> m_defaultVersionText, m_clearProfileButtonText;
    Handle<DebugBalancingVersionUI> m_currentVersionUITemplate, m_existingVersionUITemplate;
    Handle<SceneObject> m_currentVersionUIContainer, m_existingVersionUIContainer;
    std::vector<Handle<DebugBalancingVersionUI>> m_debugChangedVersions, m_existingChangedVersions;
};
