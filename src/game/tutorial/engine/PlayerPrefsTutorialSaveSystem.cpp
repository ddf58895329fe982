/*
 * Completion flags go to Preferences under a prefixed key, and a scene component creates this
 * store and hands it to the tutorial manager. A single save is flushed at once, while saves inside
 * a bulk set their values and share the flush in EndBulkSave.
 */
#include "game/tutorial/engine/PlayerPrefsTutorialSaveSystem.h"

#include "engine/assets/Type.h"
#include "engine/base/Preferences.h"
#include "game/tutorial/engine/TutorialLog.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(PlayerPrefsTutorialInitialiser)

namespace {

std::string Key(std::string_view tutorialId) {
    return std::string(PlayerPrefsTutorialSaveSystem::PREFIX) + std::string(tutorialId);
}

}  // namespace

void PlayerPrefsTutorialSaveSystem::SaveTutorialState(const std::string& tutorialId, bool isComplete) {
    Preferences::SetInt(Key(tutorialId), isComplete ? 1 : 0);
    if (!m_isBulkOperation) Preferences::Save();
}

void PlayerPrefsTutorialSaveSystem::EndBulkSave() {
    // A flag, not a count: after two begins, the first end already returns to flushing each save.
    m_isBulkOperation = false;
    Preferences::Save();
}

bool PlayerPrefsTutorialSaveSystem::IsTutorialCompleted(const std::string& tutorialId) {
    // A tutorial that was never stored reads as 0, so it is not completed.
    return Preferences::GetInt(Key(tutorialId), 0) > 0;
}

void PlayerPrefsTutorialInitialiser::Describe(Type<PlayerPrefsTutorialInitialiser>& type) {
    type.Required("tutorialData", &PlayerPrefsTutorialInitialiser::m_tutorialData);
}

void PlayerPrefsTutorialInitialiser::OnCreate() {
    if (!TutorialManager::Exists()) {
        Log::Error(TutorialLog::TUTORIAL, "{0} found no tutorial manager to run its tutorials", Object().Name());
        return;
    }
    // The manager takes a plain pointer, so this component owns the store and has to outlive the
    // manager's use of it.
    m_saveSystem = std::make_unique<PlayerPrefsTutorialSaveSystem>();
    const auto manager = TutorialManager::Instance();
    manager->Initialise(m_tutorialData, m_saveSystem.get());
    manager->Load();
    manager->Activate();
}

}  // namespace Ombrel::Tutorial
