/*
 * Keeps two lists of A/B version rows in step: the edited rows, filled from the player's current
 * versions, and the rows fetched from the server. Both kinds are copies of hidden templates and
 * report button presses to the page through the handle given to Initialize. Adding a server
 * version or deleting an edited row ends in RefreshExistingVersions, which enables a server row's
 * button only while no edited row holds the same text. A config update that arrives while the page
 * is enabled rebuilds the edited rows, so changes typed into them are dropped.
 */
#include "game/debug/panels/DebugBalancingUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/InputField.h"
#include "game/app/GameContext.h"
#include "game/app/RemoteConfigManager.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugBalancingVersionUI)
VELMORA_TYPE(DebugBalancingUI)

namespace {

// The separator depends on what has been joined so far, so "a" and "b" give "a, b", and an empty
// list gives an empty text.
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

}  // namespace

void DebugBalancingVersionUI::Describe(Type<DebugBalancingVersionUI>& type) {
    type.Required("versionText", &DebugBalancingVersionUI::m_versionText)
        .Required("button", &DebugBalancingVersionUI::m_button)
        .Method("OnDeleteButtonPressed", &DebugBalancingVersionUI::OnDeleteButtonPressed)
        .Method("OnAddButtonPressed", &DebugBalancingVersionUI::OnAddButtonPressed);
}

void DebugBalancingVersionUI::Initialize(std::string text, Handle<DebugBalancingUI> ui, bool enableTextField,
                                         bool enableButton) {
    m_debugBalancingUI = ui;
    m_versionText->SetText(std::move(text));
    m_versionText->SetInteractable(enableTextField);
    m_button->SetInteractable(enableButton);
    // The templates are switched off in OnCreate and their copies start out the same way, so a row
    // stays hidden until this call.
    Object().SetActive(true);
}

std::string DebugBalancingVersionUI::VersionText() const {
    return m_versionText->Text();
}

void DebugBalancingVersionUI::SetButtonInteractable(bool interactable) {
    m_button->SetInteractable(interactable);
}

bool DebugBalancingVersionUI::ButtonInteractable() const {
    return m_button->IsInteractable();
}

void DebugBalancingVersionUI::OnDeleteButtonPressed() {
    if (m_debugBalancingUI) m_debugBalancingUI->RemoveChangedVersionUI(this);
}

void DebugBalancingVersionUI::OnAddButtonPressed() {
    if (m_debugBalancingUI) m_debugBalancingUI->AddExistingVersionToChanges(this);
}

void DebugBalancingUI::Describe(Type<DebugBalancingUI>& type) {
    type.Base<DebugPage>()
        .Required("defaultVersionText", &DebugBalancingUI::m_defaultVersionText)
        .Optional("clearProfileButtonText", &DebugBalancingUI::m_clearProfileButtonText)
        .Required("currentVersionUITemplate", &DebugBalancingUI::m_currentVersionUITemplate)
        .Required("currentVersionUIContainer", &DebugBalancingUI::m_currentVersionUIContainer)
        .Required("existingVersionUITemplate", &DebugBalancingUI::m_existingVersionUITemplate)
        .Required("existingVersionUIContainer", &DebugBalancingUI::m_existingVersionUIContainer)
        .Method("_OnAddNewVersionPressed", &DebugBalancingUI::_OnAddNewVersionPressed)
        .Method("_OnPressedClear", &DebugBalancingUI::_OnPressedClear)
        .Method("_OnUpdateOnClick", &DebugBalancingUI::_OnUpdateOnClick)
        .Method("_OnClearProfilePressed", &DebugBalancingUI::_OnClearProfilePressed)
        .Method("CloseOnClick", &DebugBalancingUI::CloseOnClick);
}

// Without a config manager the list is empty, which leaves the page with no edited rows and an
// empty default text.
std::vector<std::string> DebugBalancingUI::CurrentVersions() {
    const auto& config = GameContext::Instance()->RemoteConfigManager;
    return config ? config->GetABVersions() : std::vector<std::string>{};
}

bool DebugBalancingUI::SameVersions(const std::vector<std::string>& edited, const std::vector<std::string>& current) {
    if (edited.size() != current.size()) return false;
    const auto within = [](const auto& list, const std::string& text) {
        return std::ranges::find(list, text) != list.end();
    };
    // Equal sizes are not enough, so containment is tested both ways: with "a", "b" edited and
    // "a", "a" current, the first test passes and the second fails on "b".
    return std::ranges::all_of(current, [&](const auto& v) { return within(edited, v); }) &&
           std::ranges::all_of(edited, [&](const auto& v) { return within(current, v); });
}

void DebugBalancingUI::OnCreate() {
    DebugPage::OnCreate();
    m_currentVersionUITemplate->Object().SetActive(false);
    m_existingVersionUITemplate->Object().SetActive(false);
}

void DebugBalancingUI::OnEnable() {
    if (const auto& config = GameContext::Instance()->RemoteConfigManager)
        config->OnConfigUpdated.Subscribe(this, &DebugBalancingUI::RefreshUI);
    ResetClearProfileButton();
    // The reply may come before or after RefreshUI has built the edited rows. Both paths end in
    // RefreshExistingVersions, so the add buttons come out right in either order.
    StartRoutine(FetchServerVersions());
    RefreshUI();
}

void DebugBalancingUI::OnDisable() {
    const auto* context = GameContext::Instance();
    // Ends the subscription made in OnEnable, so a hidden page is not rebuilt by config updates.
    // The context itself may be gone by now, hence the extra check.
    if (context && context->RemoteConfigManager) context->RemoteConfigManager->OnConfigUpdated.Unsubscribe(this);
}

void DebugBalancingUI::RebuildEditedRows() {
    while (!m_debugChangedVersions.empty()) RemoveChangedVersionUI(m_debugChangedVersions.back());
    // AddEditedRow does not touch the server rows, so callers must refresh them after this loop.
    for (const auto& version : CurrentVersions()) AddEditedRow(version);
}

Handle<DebugBalancingVersionUI> DebugBalancingUI::AddEditedRow(std::string text) {
    const auto row = Instantiate(m_currentVersionUITemplate, m_currentVersionUIContainer);
    row->Initialize(std::move(text), this, true, true);
    m_debugChangedVersions.push_back(row);
    return row;
}

void DebugBalancingUI::RefreshUI() {
    // The edited rows come first because RefreshExistingVersions compares the server rows with
    // them.
    RebuildEditedRows();
    m_defaultVersionText->SetText(Joined(CurrentVersions()));
    RefreshExistingVersions();
    if (m_debugMenu) m_debugMenu->RefreshHeaderText();
}

// The handle is taken by value because RebuildEditedRows passes the last element of the very list
// that is erased from here. The row leaves the list before the refresh, so its text no longer
// counts as added: with "A" and "B" edited, deleting "B" enables the server's "B" again, unless a
// second edited row still says "B".
void DebugBalancingUI::RemoveChangedVersionUI(Handle<DebugBalancingVersionUI> ui) {
    std::erase(m_debugChangedVersions, ui);
    if (ui) ::Destroy(Handle<SceneObject>(&ui->Object()));
    RefreshExistingVersions();
}

// Compares with what each row's field holds at the moment of the call, so a row that was retyped
// counts under its new text.
bool DebugBalancingUI::VersionAdded(const std::string& version) const {
    return std::ranges::any_of(m_debugChangedVersions,
                               [&](const auto& row) { return row && row->VersionText() == version; });
}

void DebugBalancingUI::RefreshExistingVersions() {
    for (const auto& row : m_existingChangedVersions)
        if (row) row->SetButtonInteractable(!VersionAdded(row->VersionText()));
}

void DebugBalancingUI::AddExistingVersionToChanges(Handle<DebugBalancingVersionUI> row) {
    if (!row) return;
    AddEditedRow(row->VersionText());
    RefreshExistingVersions();
}

void DebugBalancingUI::_OnAddNewVersionPressed() {
    AddEditedRow("");
}

// Clearing drops the edits and goes back to the player's current versions; it does not leave the
// list empty.
void DebugBalancingUI::_OnPressedClear() {
    RebuildEditedRows();
    RefreshExistingVersions();
}

bool DebugBalancingUI::CurrentVersionMatchesDefaultVersion() const {
    std::vector<std::string> edited;
    for (const auto& row : m_debugChangedVersions)
        if (row) edited.push_back(row->VersionText());
    return SameVersions(edited, CurrentVersions());
}

Routine DebugBalancingUI::FetchServerVersions() {
    const auto versions = co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugBalancingService>()->GetVersions();
    // The old rows go only once the reply is here, so they stay in view during the wait. From here
    // to the end nothing is awaited, so two overlapping fetches cannot mix their rows: the later
    // reply replaces the earlier one's.
    for (const auto& row : m_existingChangedVersions)
        if (row) ::Destroy(Handle<SceneObject>(&row->Object()));
    m_existingChangedVersions.clear();
    for (const auto& version : versions.ab_versions) {
        const auto row = Instantiate(m_existingVersionUITemplate, m_existingVersionUIContainer);
        // A server row's text is read-only. Whether its button starts enabled is judged after the
        // wait, so edits made meanwhile are counted.
        row->Initialize(version, this, false, !VersionAdded(version));
        m_existingChangedVersions.push_back(row);
    }
    RefreshExistingVersions();
}

void DebugBalancingUI::ResetClearProfileButton() {
    if (m_clearProfileButtonText) m_clearProfileButtonText->SetText("Clear\nProfile");
}
