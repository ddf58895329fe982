#include "game/debug/panels/DebugSnapshotMenuUI.h"

#include "device/IClipboard.h"
#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/InputField.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/cloud/SnapshotUtils.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "lib/backend/core/identity/User.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugSnapshotUI)
VELMORA_TYPE(DebugSnapshotMenuUI)

namespace {

using VOSK::Online::GetService;
using VOSK::Online::VOSKDebugSnapshotService;

EnableInputScope Blocking(std::string_view message) {
    return EnableInputScope(false, message, false, EnableInputScope::DEFAULT_DELAY_BEFORE_SHOWING_SPINNER);
}

/// Restores the snapshot's local data inside a skip of every tutorial, whose states are read again from the restored
/// profile.
void LoadSnapshot(const std::optional<Json::Object>& snapshot) {
    if (!snapshot) return;
    const auto tutorials = Ombrel::Tutorial::TutorialManager::Exists() ? Ombrel::Tutorial::TutorialManager::Instance()
                                                                       : Handle<Ombrel::Tutorial::TutorialManager>();
    if (tutorials) tutorials->Skip();
    SnapshotUtils::LoadSnapshotLocalData(*snapshot);
    if (tutorials) tutorials->Load();
}

}  // namespace

void DebugSnapshotUI::Describe(Type<DebugSnapshotUI>& type) {
    type.Required("nameText", &DebugSnapshotUI::m_nameText)
        .Required("loadButton", &DebugSnapshotUI::m_loadButton)
        .Required("deleteButton", &DebugSnapshotUI::m_deleteButton)
        .Required("getButton", &DebugSnapshotUI::m_getButton)
        .Method("OnLoadPressed", &DebugSnapshotUI::OnLoadPressed)
        .Method("OnDeletePressed", &DebugSnapshotUI::OnDeletePressed)
        .Method("OnGetPressed", &DebugSnapshotUI::OnGetPressed);
}

void DebugSnapshotUI::Populate(std::string name, Callback load, Callback remove, Callback get) {
    m_nameText->SetText(std::move(name));
    onLoad = std::move(load);
    onDelete = std::move(remove);
    onGet = std::move(get);
    m_loadButton->OnClick.Subscribe(this, std::function<void()>([this] { OnLoadPressed(); }));
    m_deleteButton->OnClick.Subscribe(this, std::function<void()>([this] { OnDeletePressed(); }));
    m_getButton->OnClick.Subscribe(this, std::function<void()>([this] { OnGetPressed(); }));
}

std::string DebugSnapshotUI::ShownName() const {
    return m_nameText->Text();
}

void DebugSnapshotUI::OnLoadPressed() {
    if (onLoad) onLoad(ShownName());
}

void DebugSnapshotUI::OnDeletePressed() {
    if (onDelete) onDelete(ShownName());
}

void DebugSnapshotUI::OnGetPressed() {
    if (onGet) onGet(ShownName());
}

std::vector<Handle<Button>> DebugSnapshotUI::Buttons() const {
    return {m_loadButton, m_deleteButton, m_getButton};
}

void DebugSnapshotMenuUI::Describe(Type<DebugSnapshotMenuUI>& type) {
    type.Base<DebugPage>()
        .Required("snapshotTemplate", &DebugSnapshotMenuUI::m_snapshotTemplate)
        .Required("refreshButton", &DebugSnapshotMenuUI::m_refreshButton)
        .Required("saveButton", &DebugSnapshotMenuUI::m_saveButton)
        .Required("saveTextButton", &DebugSnapshotMenuUI::m_saveTextButton)
        .Required("savedSnapshot", &DebugSnapshotMenuUI::m_savedSnapshot)
        .Required("savedSnapshotInput", &DebugSnapshotMenuUI::m_savedSnapshotInput)
        .Required("newSnapshotNameInput", &DebugSnapshotMenuUI::m_newSnapshotNameInput)
        .Required("closeButton", &DebugSnapshotMenuUI::m_closeButton)
        .Method("OnRefreshPressed", &DebugSnapshotMenuUI::OnRefreshPressed)
        .Method("OnSnapshotNameChanged", &DebugSnapshotMenuUI::OnSnapshotNameChanged)
        .Method("OnSnapshotSavePressed", &DebugSnapshotMenuUI::OnSnapshotSavePressed)
        .Method("SaveTextToSnapshotPressed", &DebugSnapshotMenuUI::SaveTextToSnapshotPressed)
        .Method("CopyToClipboardPressed", &DebugSnapshotMenuUI::CopyToClipboardPressed)
        .Method("PasteFromClipboardPressed", &DebugSnapshotMenuUI::PasteFromClipboardPressed);
}

void DebugSnapshotMenuUI::OnCreate() {
    DebugPage::OnCreate();
    m_listOfSnapshotUI.clear();
    m_listOfSnapshotNames.clear();
    m_savedSnapshot->SetText("");
    m_cachedSavedSnapshot.clear();
    for (const auto& button : GetComponentsInChildren<Button>(Inactive::Include)) {
        const bool isTemplateRow = button->Object().IsWithin(m_snapshotTemplate->Object());
        if (button != m_closeButton && !isTemplateRow) m_allButtons.push_back(button);
    }
    m_newSnapshotNameInput->OnValueChanged.Subscribe(this, &DebugSnapshotMenuUI::OnSnapshotNameChanged);
}

void DebugSnapshotMenuUI::OnEnable() {
    m_snapshotTemplate->Object().SetActive(false);
    m_refreshButton->SetInteractable(true);
    ApplySaveGating();
    RebuildRows();
    // A page is made hidden, and a hidden page runs no routine: the first list is fetched when it first shows.
    if (!std::exchange(m_listFetched, true)) StartRoutine(RefreshRoutine());
}

bool DebugSnapshotMenuUI::CanSave() const {
    const std::string& name = m_newSnapshotNameInput->Text();
    return !name.empty() && std::ranges::find(m_listOfSnapshotNames, name) == m_listOfSnapshotNames.end();
}

void DebugSnapshotMenuUI::ApplySaveGating() {
    m_saveButton->SetInteractable(CanSave());
    m_saveTextButton->SetInteractable(CanSave() && !m_cachedSavedSnapshot.empty());
}

void DebugSnapshotMenuUI::OnSnapshotNameChanged(std::string) {
    ApplySaveGating();
}

void DebugSnapshotMenuUI::SetButtonsInteractable(bool interactable) {
    for (const auto& button : m_allButtons)
        if (button) button->SetInteractable(interactable);
    ApplySaveGating();
}

void DebugSnapshotMenuUI::RebuildRows() {
    for (const auto& row : m_listOfSnapshotUI) {
        if (!row) continue;
        for (const auto& button : row->Buttons()) std::erase(m_allButtons, button);
        ::Destroy(Handle<SceneObject>(&row->Object()));
    }
    m_listOfSnapshotUI.clear();
    for (const std::string& name : m_listOfSnapshotNames) {
        const auto row = Instantiate(m_snapshotTemplate, m_snapshotTemplate->Object().Parent());
        row->Object().SetName("Snapshot_" + name);
        row->Populate(
            name, [this](std::string chosen) { OnSnapshotLoadPressed(std::move(chosen)); },
            [this](std::string chosen) { OnSnapshotDeletePressed(std::move(chosen)); },
            [this](std::string chosen) { OnGetPressed(std::move(chosen)); });
        row->Object().SetActive(true);
        for (const auto& button : row->Buttons()) m_allButtons.push_back(button);
        m_listOfSnapshotUI.push_back(row);
    }
}

void DebugSnapshotMenuUI::OnRefreshPressed() {
    StartRoutine(RefreshRoutine());
}

Routine DebugSnapshotMenuUI::RefreshRoutine() {
    SetButtonsInteractable(false);
    {
        const auto scope = Blocking("Refresh Snapshots");
        m_listOfSnapshotNames = co_await GetService<VOSKDebugSnapshotService>()->GetAllSnapshots();
        RebuildRows();
    }
    SetButtonsInteractable(true);
}

void DebugSnapshotMenuUI::OnGetPressed(std::string snapshotName) {
    StartRoutine(GetRoutine(std::move(snapshotName)));
}

Routine DebugSnapshotMenuUI::GetRoutine(std::string name) {
    SetButtonsInteractable(false);
    {
        const auto scope = Blocking(Format("Get Snapshot {0}", name));
        const auto snapshot = co_await GetService<VOSKDebugSnapshotService>()->GetSnapshot(name);
        const Json* text = snapshot ? snapshot->Find("snapshot") : nullptr;
        if (text && text->IsString()) {
            try {
                m_cachedSavedSnapshot = Json::Parse(text->AsString()).Dump({.formatted = true});
            } catch (const std::exception&) {
                // Text that is no JSON is shown as it is.
                m_cachedSavedSnapshot = text->AsString();
            }
            // The display indents with blanks, which the font draws.
            // Cut by characters, never inside one.
            m_savedSnapshot->SetText(
                Strings::Replace(std::string(Utf::Truncate16(m_cachedSavedSnapshot, DisplayLimit)), "\t", "  "));
        }
    }
    SetButtonsInteractable(true);
}

void DebugSnapshotMenuUI::OnSnapshotLoadPressed(std::string snapshotName) {
    m_debugMenu->ShowConformationPopup("Are you sure you want to load snapshot: " + snapshotName + "?",
                                       [this, snapshotName] { m_debugMenu->StartRoutine(LoadRoutine(snapshotName)); });
}

Routine DebugSnapshotMenuUI::LoadRoutine(std::string name) {
    SetButtonsInteractable(false);
    {
        const auto scope = Blocking(Format("Load Snapshot {0}", name));
        const auto [loaded, localData] = co_await GetService<VOSKDebugSnapshotService>()->RecreateAccountWithSnapshot(
            name, SnapshotUtils::NarrowedSolvaneID());
        if (loaded) {
            LoadSnapshot(localData);
            PlayerProfile::SetEnabled(false);
            m_debugMenu->ShowSnapshotUI();
        }
    }
    SetButtonsInteractable(true);
}

void DebugSnapshotMenuUI::OnSnapshotDeletePressed(std::string snapshotName) {
    m_debugMenu->ShowConformationPopup(
        "Are you sure you want to delete snapshot: " + snapshotName + "?",
        [this, snapshotName] { m_debugMenu->StartRoutine(DeleteRoutine(snapshotName)); });
}

Routine DebugSnapshotMenuUI::DeleteRoutine(std::string name) {
    SetButtonsInteractable(false);
    {
        const auto scope = Blocking(Format("Delete Snapshot {0}", name));
        co_await GetService<VOSKDebugSnapshotService>()->DeleteSnapshot(name);
        co_await RefreshRoutine();
    }
    SetButtonsInteractable(true);
}

void DebugSnapshotMenuUI::OnSnapshotSavePressed() {
    if (m_newSnapshotNameInput->Text().empty()) return;
    CoroutineManager::Instance()->RegisterScheduledEnumerator(SaveRoutine(m_newSnapshotNameInput->Text()));
}

Routine DebugSnapshotMenuUI::SaveRoutine(std::string name) {
    SetButtonsInteractable(false);
    {
        const auto scope = Blocking("Save Snapshot");
        co_await SnapshotUtils::CreateSnapshot(name);
        m_newSnapshotNameInput->SetText("");
        ApplySaveGating();
    }
    SetButtonsInteractable(true);
}

void DebugSnapshotMenuUI::SaveTextToSnapshotPressed() {
    const std::string& text = m_savedSnapshotInput->Text();
    if (m_newSnapshotNameInput->Text().empty() || Utf::Length16(text) <= ShortestPaste) return;
    StartRoutine(SaveTextRoutine(m_newSnapshotNameInput->Text(), text));
}

Routine DebugSnapshotMenuUI::SaveTextRoutine(std::string name, std::string text) {
    SetButtonsInteractable(false);
    {
        const auto scope = Blocking(Format("SaveTextToSnapshotCoroutine {0}", name));
        co_await GetService<VOSKDebugSnapshotService>()->SaveSnapshot(name, text, -1, std::nullopt);
        m_newSnapshotNameInput->SetText("");
        ApplySaveGating();
    }
    SetButtonsInteractable(true);
}

void DebugSnapshotMenuUI::CopyToClipboardPressed() {
    Device::IClipboard::Current().SetText(m_cachedSavedSnapshot);
}

void DebugSnapshotMenuUI::PasteFromClipboardPressed() {
    m_savedSnapshotInput->SetText(Device::IClipboard::Current().Text());
}
