/*
 * Three ways to see or change the game's language, all working through LocalisationManager. The
 * page builds one toggle per supported language and follows changes made elsewhere by comparing
 * the current language on update. The selector steps through the same languages in a circle and
 * can also pause the game, while the overlay just shows the current language's key. They share no
 * state of their own, so the manager's current language is what links them.
 */
#include "game/debug/panels/DebugChangeLanguageUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/app/CoroutineManager.h"
#include "game/app/input/EnableInputScope.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/LanguageDetails.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(DebugChangeLanguageUI)
VELMORA_TYPE(DebugLanguageSelect)
VELMORA_TYPE(DebugLanguageOverlay)

using Ombrel::Localisation::LocalisationManager;

void DebugChangeLanguageUI::Describe(Type<DebugChangeLanguageUI>& type) {
    type.Base<DebugPage>()
        .Required("container", &DebugChangeLanguageUI::m_container)
        .Required("buttonTemplate", &DebugChangeLanguageUI::m_buttonTemplate)
        .Method("SetLanguageOnClick", &DebugChangeLanguageUI::SetLanguageOnClick)
        .Method("CloseOnClick", &DebugChangeLanguageUI::CloseOnClick);
}

void DebugChangeLanguageUI::OnCreate() {
    DebugPage::OnCreate();
    m_buttonTemplate->SetActive(false);
    const auto localisation = LocalisationManager::Instance();
    if (!localisation) return;
    for (const std::string& key : localisation->SupportedLanguages()) {
        const auto copy = Instantiate(m_buttonTemplate, m_container);
        copy->SetName("Language_" + key);
        if (const auto text = copy->GetComponentInChildren<Ombrel::UI::SmartText>(Inactive::Include))
            text->SetText(Ombrel::Localisation::GetLanguageDetails(key).Title);
        const auto toggle = copy->GetComponentInChildren<Toggle>(Inactive::Include);
        // A copy without a toggle is left inactive and gets no entry in m_languageButtons.
        if (!toggle) continue;
        // One language at a time.
        if (const auto group = m_container->GetComponent<ToggleGroup>()) toggle->SetGroup(group);
        // The key is captured by copy because the callback outlives the loop. Only switching on
        // counts, since in a group the previous toggle is switched off as the new one comes on.
        toggle->OnValueChanged.Subscribe(this, [this, key](bool on) {
            if (on) SetLanguageOnClick(key);
        });
        copy->SetActive(true);
        m_languageButtons[key] = toggle;
    }
}

void DebugChangeLanguageUI::OnEnable() {
    const auto localisation = LocalisationManager::Instance();
    if (!localisation) return;
    // Recorded even when no button matches, otherwise OnUpdate would see a difference and call
    // OnEnable again on every update.
    m_shownLanguage = localisation->CurrentLanguage();
    const auto current = m_languageButtons.find(m_shownLanguage);
    // Set without notification, because this only marks the current language; a notification would
    // start a language change.
    if (current != m_languageButtons.end()) current->second->SetIsOnWithoutNotify(true);
}

void DebugChangeLanguageUI::OnUpdate() {
    const auto localisation = LocalisationManager::Instance();
    // Catches a change made outside this page, such as one by DebugLanguageSelect, and moves the
    // mark to the new language.
    if (localisation && localisation->CurrentLanguage() != m_shownLanguage) OnEnable();
}

void DebugChangeLanguageUI::SetLanguageOnClick(std::string language) {
    CoroutineManager::Instance()->RegisterScheduledEnumerator(SetLanguageOnClickRoutine(std::move(language)));
}

Routine DebugChangeLanguageUI::SetLanguageOnClickRoutine(std::string language) {
    // Held in the routine's frame, so it stays in force until the language change has finished.
    const EnableInputScope scope(false, "DebugChangeLanguage SetLanguageOnClickRoutine", true, 0.5f);
    co_await LocalisationManager::Instance()->ChangeLanguage(std::move(language));
}

void DebugLanguageSelect::Describe(Type<DebugLanguageSelect>& type) {
    type.Method("OnLeftClick", &DebugLanguageSelect::OnLeftClick)
        .Method("OnRightClick", &DebugLanguageSelect::OnRightClick)
        .Method("OnPauseHit", &DebugLanguageSelect::OnPauseHit);
}

// With 3 languages, forward from 2 gives 0 and back from 0 gives 2. From -1, forward gives 0 and
// back gives 2. An empty list gives -1, which ChangeTo ignores.
int DebugLanguageSelect::Step(int index, int count, bool forward) {
    if (count <= 0) return -1;
    if (forward) return index + 1 >= count ? 0 : index + 1;
    // Back from the first, or from no position at all, wraps to the last.
    return (index <= 0 ? count : index) - 1;
}

void DebugLanguageSelect::OnCreate() {
    const auto localisation = LocalisationManager::Instance();
    if (!localisation) return;
    m_supportedLanguages = localisation->SupportedLanguages();
    const auto found = std::ranges::find(m_supportedLanguages, localisation->CurrentLanguage());
    // A current language that is not in the list gives -1, a position that Step accepts.
    m_index = found == m_supportedLanguages.end() ? -1 : static_cast<int>(found - m_supportedLanguages.begin());
}

void DebugLanguageSelect::OnLeftClick() {
    ChangeTo(Step(m_index, static_cast<int>(m_supportedLanguages.size()), false));
}

void DebugLanguageSelect::OnRightClick() {
    ChangeTo(Step(m_index, static_cast<int>(m_supportedLanguages.size()), true));
}

void DebugLanguageSelect::ChangeTo(int index) {
    // Also covers a missing manager: OnCreate then leaves the list empty, Step returns -1, and
    // ChangeLanguage is never reached.
    if (index < 0) return;
    // Moved before the change has finished, so a quick second click steps on from the language
    // just asked for.
    m_index = index;
    StartRoutine(ChangeLanguage(m_supportedLanguages[index]));
}

Routine DebugLanguageSelect::ChangeLanguage(std::string language) {
    co_await LocalisationManager::Instance()->ChangeLanguage(std::move(language));
}

void DebugLanguageSelect::OnPauseHit() {
    // The flag still holds the state before the press: false stops time with a scale of 0, true
    // sets it running again at 1. It must be flipped afterwards.
    Clock::SetTimeScale(m_isPause ? 1.0f : 0.0f);
    m_isPause = !m_isPause;
}

void DebugLanguageOverlay::Describe(Type<DebugLanguageOverlay>& type) {
    type.Required("text", &DebugLanguageOverlay::m_text);
}

void DebugLanguageOverlay::OnUpdate() {
    const auto localisation = LocalisationManager::Instance();
    if (!localisation) return;
    const std::string& key = localisation->CurrentLanguage();
    // The text is set only when the key differs from the last one shown, not on every update.
    if (m_prevLangugae == key) return;
    m_text->SetText(key);
    m_prevLangugae = key;
}
