/*
 * Each frame the manager walks its tutorials in order, skipping those whose skip conditions hold
 * and starting one if none is active. A started TutorialLogic then drives itself: it subscribes to
 * a step, performs it, and moves on when the step raises its completion event. When the steps run
 * out, the logic raises its own event, on which the manager lets go of it and saves its state.
 * Steps are shared data objects, so subscriptions have to be removed whenever a step or tutorial
 * ends or is abandoned.
 */
#include "game/tutorial/engine/TutorialEngine.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/tutorial/engine/TutorialLog.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(ATutorialAction)
VELMORA_TYPE(ATutorialCondition)
VELMORA_TYPE(TutorialData)
VELMORA_TYPE(TutorialDataFile)
VELMORA_TYPE(TutorialManager)

void ATutorialAction::Describe(Type<ATutorialAction>& /*type*/) {}

void ATutorialAction::Finished() {
    // Tidying comes first because raising the event may start the next step, or end the tutorial,
    // before it returns.
    TidyUp();
    OnComplete.Raise();
}

void AInstantAction::Perform() {
    PerformInstant();
    // The next step starts from inside this call, so a run of instant steps nests: with instant A
    // and B before a waiting C, C's Perform is called while A's is still on the stack.
    Finished();
}

void ACoroutineAction::Perform() {
    // The routine belongs to the manager, so the step may still be in progress when Perform
    // returns.
    TutorialManager::Instance()->StartRoutine(RunToEnd());
}

Routine ACoroutineAction::RunToEnd() {
    // Completion is raised only after the whole inner routine has ended, so subclasses do not call
    // Finished themselves.
    co_await PerformRoutine();
    Finished();
}

void ATutorialCondition::Describe(Type<ATutorialCondition>& /*type*/) {}

bool TutorialListUtils::AllConditionsMet(const ConditionList& conditions) {
    return std::ranges::all_of(conditions, [](const auto& condition) { return condition->IsConditionMet(); });
}

bool TutorialListUtils::AnyConditionMet(const ConditionList& conditions) {
    return std::ranges::any_of(conditions, [](const auto& condition) { return condition->IsConditionMet(); });
}

void TutorialData::Describe(Type<TutorialData>& type) {
    type.Optional("id", &TutorialData::m_id)
        .Optional("skipConditions", &TutorialData::m_skipConditions)
        .Optional("conditions", &TutorialData::m_conditions)
        .Optional("actions", &TutorialData::m_actions)
        .Optional("saveOnComplete", &TutorialData::m_saveOnComplete)
        .Optional("isEnabled", &TutorialData::m_isEnabled)
        .Optional("editorColor", &TutorialData::m_editorColor)
        .Optional("editorDescription", &TutorialData::m_editorDescription);
}

void TutorialDataFile::Describe(Type<TutorialDataFile>& type) {
    type.Optional("allTutorials", &TutorialDataFile::m_allTutorials);
}

TutorialLogic::TutorialLogic(std::shared_ptr<TutorialData> data) : m_data(std::move(data)) {}

bool TutorialLogic::IsCompleted() const {
    // A disabled tutorial counts as completed, so conditions that wait for it are not blocked for
    // good.
    return m_currentState == TutorialStates::UnsavedComplete || m_currentState == TutorialStates::Completed ||
           !m_data->IsEnabled();
}

bool TutorialLogic::CheckStartConditions() const {
    // Only an idle tutorial can start, which keeps a finished one from repeating until it is
    // reset. With no start conditions it may start at the first chance.
    if (!m_data->IsEnabled() || m_currentState != TutorialStates::Idle) return false;
    return TutorialListUtils::AllConditionsMet(m_data->Conditions());
}

bool TutorialLogic::CheckSkipConditions() const {
    // An empty list has to be ruled out here: AllConditionsMet is true for it, so every idle
    // tutorial without skip conditions would otherwise be skipped on the first pass.
    if (!m_data->IsEnabled() || m_currentState != TutorialStates::Idle || m_data->SkipConditions().empty()) {
        return false;
    }
    return TutorialListUtils::AllConditionsMet(m_data->SkipConditions());
}

void TutorialLogic::OnLoaded(bool isComplete) {
    if (isComplete) {
        MarkCompleteAndTidyUp();
    } else {
        m_currentState = TutorialStates::Idle;
    }
}

void TutorialLogic::UpdateActionStates(bool isComplete) {
    // Only the steps are told; the tutorial's own state does not change.
    for (const auto& action : m_data->Actions()) action->OnLoaded(isComplete);
}

void TutorialLogic::MarkCompleteAndTidyUp() {
    m_currentState = TutorialStates::Completed;
    if (m_currentAction) m_currentAction->TidyUp();
}

void TutorialLogic::TidyUp() {
    if (!m_currentAction) return;
    // Unsubscribing before tidying cuts the chain, so that the abandoned step can no longer
    // advance this tutorial. The state is left for the caller to set.
    m_currentAction->OnComplete.Unsubscribe(this, &TutorialLogic::OnStepCompleted);
    m_currentAction->TidyUp();
}

void TutorialLogic::StartTutorial() {
    m_currentState = TutorialStates::Running;
    // One before the first step, because StartNextAction increments before it reads.
    m_actionIndex = -1;
    StartNextAction();
}

void TutorialLogic::StartNextAction() {
    ++m_actionIndex;
    const auto& actions = m_data->Actions();
    // With two steps the index goes 0, 1, then 2, which equals the size and completes the
    // tutorial. An empty list completes at once.
    if (m_actionIndex < 0 || m_actionIndex >= static_cast<int>(actions.size())) {
        m_currentAction = nullptr;
        CompleteTutorial();
        return;
    }
    m_currentAction = actions[m_actionIndex];
    // Subscribing has to precede Perform, since an instant step raises its completion inside that
    // call.
    m_currentAction->OnComplete.Subscribe(this, &TutorialLogic::OnStepCompleted);
    // Kept alive across the call: an instant step may end the tutorial, and the manager forget it, inside.
    const std::shared_ptr<ATutorialAction> action = m_currentAction;
    action->Perform();
}

void TutorialLogic::OnStepCompleted() {
    // The step outlives this run, so a subscription left behind would be doubled when the tutorial
    // is played again, and one completion would advance it twice.
    if (m_currentAction) m_currentAction->OnComplete.Unsubscribe(this, &TutorialLogic::OnStepCompleted);
    StartNextAction();
}

void TutorialLogic::CompleteTutorial() {
    // A tutorial that one of its steps already marked Completed keeps that state, even when its
    // data says not to save. Otherwise such a tutorial becomes UnsavedComplete, which stops it
    // from restarting until a load or reset. The state is settled before the event, because the
    // manager saves from it in response.
    if (m_currentState != TutorialStates::Completed) {
        m_currentState = m_data->SaveOnComplete() ? TutorialStates::Completed : TutorialStates::UnsavedComplete;
    }
    OnComplete.Raise();
}

void TutorialManager::Describe(Type<TutorialManager>& type) {
    type.Optional("isEnabled", &TutorialManager::m_isEnabled);
}

void TutorialManager::Initialise(std::shared_ptr<TutorialDataFile> dataFile, ITutorialSaveSystem* saveSystem) {
    m_activeTutorial = nullptr;
    m_tutorialsByKey.clear();
    m_allTutorials.clear();
    if (dataFile) {
        m_allTutorials.reserve(dataFile->AllTutorials().size());
        for (const auto& data : dataFile->AllTutorials()) {
            auto& logic = m_allTutorials.emplace_back(std::make_unique<TutorialLogic>(data));
            // If two tutorials share an id, lookups find the later one, while both stay in the
            // list and are checked each frame. The raw pointers survive growth of the vector
            // because each logic is allocated separately.
            m_tutorialsByKey.insert_or_assign(logic->TutorialId(), logic.get());
        }
    }
    m_saveSystem = saveSystem;
}

bool TutorialManager::Deactivate() {
    // This stops only the per-frame pass. A running tutorial stays active and its steps still
    // follow one another, as they are chained by events.
    return std::exchange(m_isActive, false);
}

void TutorialManager::Load() {
    if (!m_saveSystem) {
        Log::Error(TutorialLog::TUTORIAL, "Unable to load state for TutorialManager - no SaveSystem linked!");
        return;
    }
    // The running tutorial is let go first, so that none is still active when the stored states
    // are applied.
    CleanUpActiveTutorial();
    for (const auto& tutorial : m_allTutorials) {
        if (m_saveSystem->IsTutorialCompleted(tutorial->TutorialId())) {
            tutorial->MarkCompleteAndTidyUp();
        } else {
            tutorial->Reset();
        }
    }
}

TutorialLogic* TutorialManager::Find(const std::string& tutorialId) const {
    const auto found = m_tutorialsByKey.find(tutorialId);
    return found == m_tutorialsByKey.end() ? nullptr : found->second;
}

bool TutorialManager::IsTutorialFinished(const std::string& tutorialId) const {
    const TutorialLogic* tutorial = Find(tutorialId);
    return tutorial && tutorial->IsCompleted();
}

void TutorialManager::MarkAndSaveCompleted(const std::string& tutorialId) {
    TutorialLogic* tutorial = Find(tutorialId);
    if (!tutorial) {
        Log::Warning(TutorialLog::TUTORIAL, "No tutorial {0} to complete", tutorialId);
        return;
    }
    // Only the state changes here; a running tutorial keeps its current step and its place as the
    // active one.
    tutorial->MarkComplete();
    SaveTutorialState(*tutorial);
}

void TutorialManager::ResetTutorial(const std::string& tutorialId) {
    TutorialLogic* tutorial = Find(tutorialId);
    if (!tutorial) {
        Log::Warning(TutorialLog::TUTORIAL, "No tutorial {0} to reset", tutorialId);
        return;
    }
    // The state becomes Idle before saving, so incomplete is what gets stored. The tutorial may
    // start again on a later check if its conditions hold.
    tutorial->Reset();
    SaveTutorialState(*tutorial);
    if (tutorial == m_activeTutorial) CleanUpActiveTutorial();
}

void TutorialManager::ResetAll(bool save) {
    CleanUpActiveTutorial();
    for (const auto& tutorial : m_allTutorials) tutorial->Reset();
    if (save) BulkSaveAll();
}

void TutorialManager::Skip() {
    CleanUpActiveTutorial();
    // Disabled tutorials are marked as well, along with those that never started.
    for (const auto& tutorial : m_allTutorials) tutorial->MarkCompleteAndTidyUp();
    BulkSaveAll();
}

void TutorialManager::StartBulkSave() {
    if (m_saveSystem) m_saveSystem->BeginBulkSave();
}

void TutorialManager::EndBulkSave() {
    if (m_saveSystem) m_saveSystem->EndBulkSave();
}

void TutorialManager::UpdateTutorialStates() {
    if (!m_saveSystem) return;
    for (const auto& tutorial : m_allTutorials) {
        // The steps get the stored flag and not the current state, so a tutorial that ended as
        // UnsavedComplete reports false.
        tutorial->UpdateActionStates(m_saveSystem->IsTutorialCompleted(tutorial->TutorialId()));
    }
}

void TutorialManager::SaveTutorialState(const TutorialLogic& tutorial) {
    if (m_saveSystem) {
        // Only Completed is stored as true; Idle, Running and UnsavedComplete are all stored as
        // false.
        m_saveSystem->SaveTutorialState(tutorial.TutorialId(), tutorial.CurrentState() == TutorialStates::Completed);
    }
}

void TutorialManager::BulkSaveAll() {
    if (!m_saveSystem) return;
    m_saveSystem->BeginBulkSave();
    for (const auto& tutorial : m_allTutorials) SaveTutorialState(*tutorial);
    m_saveSystem->EndBulkSave();
}

void TutorialManager::OnActiveTutorialEnded() {
    // The pointer is copied because the clean-up clears it, and the save still needs to know which
    // tutorial ended.
    TutorialLogic* ended = m_activeTutorial;
    CleanUpActiveTutorial();
    if (ended) SaveTutorialState(*ended);
}

void TutorialManager::CleanUpActiveTutorial() {
    if (!m_activeTutorial) return;
    m_activeTutorial->TidyUp();
    m_activeTutorial->OnComplete.Unsubscribe(this, &TutorialManager::OnActiveTutorialEnded);
    m_activeTutorial = nullptr;
}

void TutorialManager::OnUpdate() {
    CheckTutorials();
}

void TutorialManager::CheckTutorials() {
    if (!m_isEnabled || !m_isActive || m_allTutorials.empty()) return;
    const size_t count = m_allTutorials.size();
    // The count is taken once, so tutorials added by a step during the pass wait for the next one;
    // the second test covers a list that has become shorter.
    for (size_t i = 0; i < count && i < m_allTutorials.size(); ++i) {
        TutorialLogic* tutorial = m_allTutorials[i].get();
        // Skipping is tested before starting, so it wins when both sets of conditions hold, and it
        // happens even while another tutorial runs.
        if (tutorial != m_activeTutorial && tutorial->CheckSkipConditions()) {
            tutorial->MarkCompleteAndTidyUp();
            SaveTutorialState(*tutorial);
            continue;
        }
        if (!m_activeTutorial && tutorial->CheckStartConditions()) {
            Log::Info(TutorialLog::TUTORIAL, "Starting tutorial {0}", tutorial->TutorialId());
            // The active pointer and the subscription have to be in place before the start,
            // because a tutorial made of instant steps ends inside StartTutorial. The pointer is
            // then null again, and a tutorial further down the list can start in this same pass.
            m_activeTutorial = tutorial;
            tutorial->OnComplete.Subscribe(this, &TutorialManager::OnActiveTutorialEnded);
            tutorial->StartTutorial();
        }
    }
}

}  // namespace Ombrel::Tutorial
