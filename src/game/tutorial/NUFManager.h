#pragma once

#include <memory>
#include <optional>

#include "game/app/TutorialGate.h"
#include "game/tutorial/engine/TutorialEngine.h"

class VOSKTutorialSaveSystem;

/// The new-user flow: the game's tutorial manager. It answers the rest of the game's questions through the
/// `TutorialGate`, whose settings it shares. Its tutorials are built and loaded when it starts, and run once boot has
/// finished. The flow is complete once the tutorial "END" is finished.
class NUFManager : public Ombrel::Tutorial::TutorialManager, public TutorialGate, public ITutorialProgress {
public:
    static constexpr std::string_view EndTutorial = "END";

    static void Describe(Type<NUFManager>& type);
    /// Null when there is none.
    static NUFManager* Get();

    static bool IsNUFComplete();
    static bool IsInitialised();

    /// A new player starts with the whole flow already done, as the debug tools' skip leaves it. For test runs.
    static void SetSkipForNewPlayers(bool skip);

    /// Lets the tutorials run. Boot calls it once everything has started.
    void Initialise();
    /// Builds the tutorials' states again from the save, for the soft reboot.
    void Reset();
    bool Initialised() const { return m_initialised; }

    const std::shared_ptr<Ombrel::Tutorial::TutorialDataFile>& GetDataFile() const { return m_tutorialData; }

    /// For the debug tools: whether any tutorial of the file is stored as not complete, whatever runs now.
    bool VerifyNUFSkip();
    /// Every tutorial's stored state as one line, and back.
    std::string GetSaveState() const;
    void RestoreSaveState(const std::string& text);
    /// Completes every tutorial, has the server skip the player's whole flow, and rebuilds the home once it is the
    /// settled screen. A failed request leaves the tutorials completed.
    Routine SkipNuf();

    bool IsTutorialActive() const override { return IsInTutorial(); }
    bool IsNewUserFlowFinished() const override;
    bool HasFinishedTutorial(const std::string& tutorialID) const override { return IsTutorialFinished(tutorialID); }
    bool IsFocusingTouches() const override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnTrigger(const std::string& trigger, bool consumed);

    std::shared_ptr<Ombrel::Tutorial::TutorialDataFile> m_tutorialData;
    std::unique_ptr<VOSKTutorialSaveSystem> m_saveSystem;
    bool m_initialised = false;
    bool m_viewsLoaded = false;
};
