#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "engine/base/Maths.h"
#include "lib/core/Singleton.h"

// Tutorials described entirely by data. A tutorial has skip conditions, start conditions and an ordered list of steps;
// the manager skips and starts tutorials once per frame, runs one at a time, chains its steps and records each
// tutorial's completion through a save system.

namespace Ombrel::Tutorial {

enum class TutorialStates { Idle = 0, Running = 1, UnsavedComplete = 2, Completed = 3 };
VELMORA_ENUM(TutorialStates, Idle, Running, UnsavedComplete, Completed)

/// One step of a tutorial. Steps hold only their settings: the run-time state of a tutorial is its `TutorialLogic`'s.
class ATutorialAction : public Described, public Tracked {
public:
    static void Describe(Type<ATutorialAction>& type);

    /// Raised once the step is done; the running tutorial listens.
    Event<> OnComplete;

    virtual void Perform() = 0;
    /// Undoes or releases what the step holds.
    virtual void TidyUp() = 0;
    using Described::OnLoaded;
    /// Whether its tutorial is stored as complete.
    virtual void OnLoaded(bool /*isComplete*/) {}

    /// Tidies up, then raises `OnComplete`.
    void Finished();
};

/// A step that finishes inside `Perform`.
class AInstantAction : public ATutorialAction {
public:
    void Perform() final;
    void TidyUp() override {}

protected:
    virtual void PerformInstant() = 0;
};

/// A step that runs a routine on the tutorial manager, and finishes when that ends. Tidying it up does not stop the
/// routine: stopping the manager's routines does.
class ACoroutineAction : public ATutorialAction {
public:
    void Perform() final;
    void TidyUp() override {}

protected:
    virtual Routine PerformRoutine() = 0;

private:
    Routine RunToEnd();
};

/// A question about the game's state, asked as often as once per frame.
class ATutorialCondition : public Described {
public:
    static void Describe(Type<ATutorialCondition>& type);

    virtual bool IsConditionMet() const = 0;
};

using ConditionList = std::vector<std::shared_ptr<ATutorialCondition>>;
using ActionList = std::vector<std::shared_ptr<ATutorialAction>>;

namespace TutorialListUtils {
/// True for an empty list; stops at the first condition that is not met.
bool AllConditionsMet(const ConditionList& conditions);
/// False for an empty list; stops at the first condition that is met.
bool AnyConditionMet(const ConditionList& conditions);
}  // namespace TutorialListUtils

/// One tutorial. Its id is its asset's name.
class TutorialData : public Asset {
public:
    static constexpr std::string_view Folder = "config/tutorial";
    static void Describe(Type<TutorialData>& type);

    /// The asset's name, unless the data names it itself.
    const std::string& TutorialId() const { return m_id.empty() ? AssetName() : m_id; }
    bool SaveOnComplete() const { return m_saveOnComplete; }
    bool IsEnabled() const { return m_isEnabled; }
    const ConditionList& SkipConditions() const { return m_skipConditions; }
    const ConditionList& Conditions() const { return m_conditions; }
    const ActionList& Actions() const { return m_actions; }

private:
    std::string m_id;
    ConditionList m_skipConditions;
    ConditionList m_conditions;
    ActionList m_actions;
    bool m_saveOnComplete = true;
    bool m_isEnabled = true;
    Colour m_editorColor = Colour::White();
    std::string m_editorDescription;
};

/// Every tutorial, in the order in which they are checked.
class TutorialDataFile : public Asset {
public:
    static void Describe(Type<TutorialDataFile>& type);

    const std::vector<std::shared_ptr<TutorialData>>& AllTutorials() const { return m_allTutorials; }

private:
    std::vector<std::shared_ptr<TutorialData>> m_allTutorials;
};

/// Where completion is kept: one flag per tutorial.
class ITutorialSaveSystem {
public:
    virtual ~ITutorialSaveSystem() = default;

    virtual void SaveTutorialState(const std::string& tutorialId, bool isComplete) = 0;
    /// Further saves only record their values until `EndBulkSave`.
    virtual void BeginBulkSave() = 0;
    virtual void EndBulkSave() = 0;
    virtual bool IsTutorialCompleted(const std::string& tutorialId) = 0;
};

/// The run-time state of one tutorial.
class TutorialLogic : public Tracked {
public:
    explicit TutorialLogic(std::shared_ptr<TutorialData> data);

    /// Raised when the tutorial ends.
    Event<> OnComplete;

    const std::string& TutorialId() const { return m_data->TutorialId(); }
    TutorialStates CurrentState() const { return m_currentState; }
    bool IsCompleted() const;
    const TutorialData& Data() const { return *m_data; }
    int ActionIndex() const { return m_actionIndex; }

    bool CheckStartConditions() const;
    bool CheckSkipConditions() const;
    void MarkComplete() { m_currentState = TutorialStates::Completed; }
    void OnLoaded(bool isComplete);
    void UpdateActionStates(bool isComplete);
    void MarkCompleteAndTidyUp();
    void TidyUp();
    void Reset() { m_currentState = TutorialStates::Idle; }
    void StartTutorial();

private:
    void StartNextAction();
    void OnStepCompleted();
    void CompleteTutorial();

    TutorialStates m_currentState = TutorialStates::Idle;
    std::shared_ptr<ATutorialAction> m_currentAction;
    int m_actionIndex = -1;
    std::shared_ptr<TutorialData> m_data;
};

/// Runs the tutorials of a data file. Construct, `Initialise`, `Load`, then `Activate`: from then on each frame skips
/// tutorials whose skip conditions hold and starts the first one, in file order, whose start conditions hold while no
/// other runs.
class TutorialManager : public Core::SceneSingleton<TutorialManager> {
public:
    static void Describe(Type<TutorialManager>& type);

    void Initialise(std::shared_ptr<TutorialDataFile> dataFile, ITutorialSaveSystem* saveSystem);
    void Activate() { m_isActive = true; }
    /// Returns whether it was active, so that a caller can restore that.
    bool Deactivate();
    bool IsActive() const { return m_isActive; }
    void Load();

    bool IsInTutorial() const { return m_isActive && m_isEnabled && m_activeTutorial; }
    /// False for an id that no tutorial has.
    bool IsTutorialFinished(const std::string& tutorialId) const;
    /// Does not end it if it is running.
    void MarkAndSaveCompleted(const std::string& tutorialId);
    /// Ends it, without completing it, if it is running.
    void ResetTutorial(const std::string& tutorialId);
    void ResetAll(bool save);
    /// Ends the running tutorial and saves every tutorial complete, in one bulk.
    void Skip();
    void StartBulkSave();
    void EndBulkSave();
    void UpdateTutorialStates();

    /// Null when no tutorial runs.
    const TutorialLogic* ActiveTutorial() const { return m_activeTutorial; }
    const std::vector<std::unique_ptr<TutorialLogic>>& AllTutorials() const { return m_allTutorials; }

    /// Runs the per-frame pass now; the frame's update calls it too.
    void CheckTutorials();

protected:
    void OnUpdate() override;

private:
    TutorialLogic* Find(const std::string& tutorialId) const;
    void SaveTutorialState(const TutorialLogic& tutorial);
    void BulkSaveAll();
    void OnActiveTutorialEnded();
    void CleanUpActiveTutorial();

    bool m_isEnabled = true;
    std::map<std::string, TutorialLogic*, std::less<>> m_tutorialsByKey;
    std::vector<std::unique_ptr<TutorialLogic>> m_allTutorials;
    TutorialLogic* m_activeTutorial = nullptr;
    bool m_isActive = false;
    ITutorialSaveSystem* m_saveSystem = nullptr;
};

}  // namespace Ombrel::Tutorial
