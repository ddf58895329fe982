#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class Button;
class InputField;

namespace Ombrel::UI {
class SmartText;
}

/// One row of the snapshot list: its name and its three buttons.
class DebugSnapshotUI : public Component {
public:
    using Callback = std::function<void(std::string)>;

    static void Describe(Type<DebugSnapshotUI>& type);

    void Populate(std::string name, Callback onLoad, Callback onDelete, Callback onGet);
    void OnLoadPressed();
    void OnDeletePressed();
    void OnGetPressed();
    std::vector<Handle<Button>> Buttons() const;

private:
    std::string ShownName() const;

    Handle<Ombrel::UI::SmartText> m_nameText;
    Handle<Button> m_loadButton, m_deleteButton, m_getButton;
    Callback onLoad, onDelete, onGet;
};

/// The page of named account snapshots that the server keeps: the list, the server-side state of one as JSON to read
/// and copy, a pasted text stored under a new name, the current account stored under a new name, and a load that makes
/// the account the snapshot's and leaves the app behind an overlay until it is started again.
class DebugSnapshotMenuUI : public DebugPage {
public:
    static constexpr std::size_t DisplayLimit = 10'000;
    /// A paste of this many characters or fewer is taken for a slip.
    static constexpr std::size_t ShortestPaste = 9;

    static void Describe(Type<DebugSnapshotMenuUI>& type);

    void OnRefreshPressed();
    void OnSnapshotNameChanged(std::string newName);
    void OnGetPressed(std::string snapshotName);
    void OnSnapshotLoadPressed(std::string snapshotName);
    void OnSnapshotDeletePressed(std::string snapshotName);
    void OnSnapshotSavePressed();
    void SaveTextToSnapshotPressed();
    void CopyToClipboardPressed();
    /// Puts the clipboard's text into the paste field.
    void PasteFromClipboardPressed();

    const std::string& CachedSnapshot() const { return m_cachedSavedSnapshot; }
    const std::vector<std::string>& SnapshotNames() const { return m_listOfSnapshotNames; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    bool CanSave() const;
    void ApplySaveGating();
    void SetButtonsInteractable(bool interactable);
    void RebuildRows();

    Routine RefreshRoutine();
    Routine GetRoutine(std::string name);
    Routine LoadRoutine(std::string name);
    Routine DeleteRoutine(std::string name);
    Routine SaveRoutine(std::string name);
    Routine SaveTextRoutine(std::string name, std::string text);

    Handle<DebugSnapshotUI> m_snapshotTemplate;
    Handle<Button> m_refreshButton, m_saveButton, m_saveTextButton;
    Handle<Ombrel::UI::SmartText> m_savedSnapshot;
    Handle<InputField> m_savedSnapshotInput, m_newSnapshotNameInput;
    /// Not switched off while a request runs.
    Handle<Button> m_closeButton;
    std::vector<Handle<DebugSnapshotUI>> m_listOfSnapshotUI;
    std::vector<std::string> m_listOfSnapshotNames;
    std::vector<Handle<Button>> m_allButtons;
    std::string m_cachedSavedSnapshot;
    bool m_listFetched = false;
};
