#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/tutorial/engine/TutorialEngine.h"

namespace Ombrel::Tutorial {

/// Keeps each tutorial's completion in the device's preferences, as "tutorial.<id>" = 1 or 0. A store for tutorials
/// that belong to the device rather than to the player.
class PlayerPrefsTutorialSaveSystem : public ITutorialSaveSystem {
public:
    static constexpr std::string_view PREFIX = "tutorial.";

    void SaveTutorialState(const std::string& tutorialId, bool isComplete) override;
    void BeginBulkSave() override { m_isBulkOperation = true; }
    void EndBulkSave() override;
    bool IsTutorialCompleted(const std::string& tutorialId) override;

private:
    bool m_isBulkOperation = false;
};

/// Runs a data file's tutorials on the scene's tutorial manager, kept in the preferences: a scene needs only the
/// manager and this beside it.
class PlayerPrefsTutorialInitialiser : public Component {
public:
    static void Describe(Type<PlayerPrefsTutorialInitialiser>& type);

protected:
    /// Applies what is stored before it activates the manager, so that a finished tutorial never plays again.
    void OnCreate() override;

private:
    std::shared_ptr<TutorialDataFile> m_tutorialData;
    std::unique_ptr<PlayerPrefsTutorialSaveSystem> m_saveSystem;
};

}  // namespace Ombrel::Tutorial
