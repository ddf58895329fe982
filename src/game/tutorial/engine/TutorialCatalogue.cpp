/*
 * Each class here is a small step or condition whose settings are filled in from data through its
 * Describe. Instant steps do their work in one call, mostly by forwarding to the tutorial manager,
 * while the waiting steps are coroutines that the base class runs to their end. Conditions are
 * plain queries without side effects of their own, and can be nested in one another.
 */
#include "game/tutorial/engine/TutorialCatalogue.h"

#include "engine/assets/Type.h"
#include "game/tutorial/engine/TutorialAttributes.h"
#include "game/tutorial/engine/TutorialLog.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(CommentAction)
VELMORA_TYPE(DebugLogAction)
VELMORA_TYPE(CompleteTutorialAction)
VELMORA_TYPE(ResetTutorialAction)
VELMORA_TYPE(TutorialBulkSaveAction)
VELMORA_TYPE(WaitForConditionAction)
VELMORA_TYPE(WaitForFramesAction)
VELMORA_TYPE(WaitForSecondsAction)
VELMORA_TYPE(SimpleCoroutineAction)
VELMORA_TYPE(CommentCondition)
VELMORA_TYPE(InvertCondition)
VELMORA_TYPE(OrCondition)
VELMORA_TYPE(TutorialCompletedCondition)

namespace {
// Authors' notes stand out in a list of steps.
const auto Note = TutorialRowElementColourAttribute::FromBytes(120, 190, 120, 1);
}  // namespace

// These marks are initialised from top to bottom within this file, so Note has to stay above the
// lines that copy it.
VELMORA_TUTORIAL_ATTRIBUTES(CommentAction, TutorialTypeFolderAttribute("Debug"), Note)
VELMORA_TUTORIAL_ATTRIBUTES(DebugLogAction, TutorialTypeFolderAttribute("Debug"))
VELMORA_TUTORIAL_ATTRIBUTES(CompleteTutorialAction, TutorialTypeFolderAttribute("Flow"))
VELMORA_TUTORIAL_ATTRIBUTES(ResetTutorialAction, TutorialTypeFolderAttribute("Flow"))
VELMORA_TUTORIAL_ATTRIBUTES(TutorialBulkSaveAction, TutorialTypeFolderAttribute("Flow"))
VELMORA_TUTORIAL_ATTRIBUTES(WaitForConditionAction, TutorialTypeFolderAttribute("Flow"))
VELMORA_TUTORIAL_ATTRIBUTES(WaitForSecondsAction, TutorialTypeFolderAttribute("Flow"))
VELMORA_TUTORIAL_ATTRIBUTES(WaitForFramesAction, TutorialTypeFolderAttribute("Frame"))
VELMORA_TUTORIAL_ATTRIBUTES(SimpleCoroutineAction, TutorialTypeFolderAttribute("Frame"))
VELMORA_TUTORIAL_ATTRIBUTES(CommentCondition, TutorialTypeFolderAttribute("Debug"), Note)
VELMORA_TUTORIAL_ATTRIBUTES(InvertCondition, TutorialTypeFolderAttribute("Conditions"))
VELMORA_TUTORIAL_ATTRIBUTES(OrCondition, TutorialTypeFolderAttribute("Conditions"))
VELMORA_TUTORIAL_ATTRIBUTES(TutorialCompletedCondition, TutorialTypeFolderAttribute("Conditions"))

void CommentAction::Describe(Type<CommentAction>& type) {
    // The text has no effect when the step is performed: PerformInstant is empty, so the tutorial
    // moves straight on to its next step.
    type.Base<AInstantAction>().Optional("comment", &CommentAction::m_comment);
}

void DebugLogAction::Describe(Type<DebugLogAction>& type) {
    type.Base<AInstantAction>().Optional("messageToLog", &DebugLogAction::m_messageToLog);
}

void DebugLogAction::PerformInstant() {
    // The message is passed as an argument and not as the format, so braces in an author's text
    // are not read as placeholders.
    Log::Info(TutorialLog::TUTORIAL, "{0}", m_messageToLog);
}

void CompleteTutorialAction::Describe(Type<CompleteTutorialAction>& type) {
    type.Base<AInstantAction>().Required("tutorialId", &CompleteTutorialAction::m_tutorialId);
}

void CompleteTutorialAction::PerformInstant() {
    // Given the running tutorial's own id, this stores completion early and the remaining steps
    // still play. It also makes a tutorial count as completed when its data says not to save on
    // completion.
    TutorialManager::Instance()->MarkAndSaveCompleted(m_tutorialId);
}

void ResetTutorialAction::Describe(Type<ResetTutorialAction>& type) {
    type.Base<AInstantAction>().Required("tutorialId", &ResetTutorialAction::m_tutorialId);
}

void ResetTutorialAction::PerformInstant() {
    // With the running tutorial's own id, the manager unsubscribes the tutorial from this very
    // step while it is being performed. The completion that the step raises afterwards then does
    // not reach the tutorial, and no further step starts.
    TutorialManager::Instance()->ResetTutorial(m_tutorialId);
}

void TutorialBulkSaveAction::Describe(Type<TutorialBulkSaveAction>& type) {
    type.Base<AInstantAction>().Optional("isBegin", &TutorialBulkSaveAction::m_isBegin);
}

void TutorialBulkSaveAction::PerformInstant() {
    // One step opens the bulk and a later one, with isBegin set to false, has to close it; the
    // default is to open. With the preferences store, saves made in between are not flushed until
    // then. A tutorial's own completion is saved after its last step, so it falls outside a bulk
    // that one of its steps closed.
    if (m_isBegin) {
        TutorialManager::Instance()->StartBulkSave();
    } else {
        TutorialManager::Instance()->EndBulkSave();
    }
}

void WaitForConditionAction::Describe(Type<WaitForConditionAction>& type) {
    type.Base<ACoroutineAction>().Required("condition", &WaitForConditionAction::m_condition);
}

Routine WaitForConditionAction::PerformRoutine() {
    // The wait holds its own reference to the condition, so testing it does not go through this
    // step's member.
    const std::shared_ptr<ATutorialCondition> condition = m_condition;
    co_await WaitUntil([condition] { return condition->IsConditionMet(); });
}

void WaitForFramesAction::Describe(Type<WaitForFramesAction>& type) {
    type.Base<ACoroutineAction>().Optional("frames", &WaitForFramesAction::m_frames);
}

Routine WaitForFramesAction::PerformRoutine() {
    // A count of 3 awaits the next frame three times; zero or a negative count awaits nothing and
    // the step finishes.
    for (int frame = 0; frame < m_frames; ++frame) co_await NextFrame();
}

void WaitForSecondsAction::Describe(Type<WaitForSecondsAction>& type) {
    type.Base<ACoroutineAction>()
        .Optional("duration", &WaitForSecondsAction::m_duration)
        .Optional("realtime", &WaitForSecondsAction::m_realtime);
}

Routine WaitForSecondsAction::PerformRoutine() {
    // Real time is the default, so data has to set realtime to false to get the other wait.
    if (m_realtime) {
        co_await WaitRealSeconds(m_duration);
    } else {
        co_await WaitSeconds(m_duration);
    }
}

void SimpleCoroutineAction::Describe(Type<SimpleCoroutineAction>& type) {
    type.Base<ACoroutineAction>().Optional("type", &SimpleCoroutineAction::m_type);
}

Routine SimpleCoroutineAction::PerformRoutine() {
    // A step whose data leaves out the type has None, and its routine ends without awaiting
    // anything.
    switch (m_type) {
        case CoroutineTypes::WaitForEndOfFrame: co_await WaitEndOfFrame(); break;
        case CoroutineTypes::WaitForNextFrame: co_await NextFrame(); break;
        case CoroutineTypes::None: break;
    }
}

void CommentCondition::Describe(Type<CommentCondition>& type) {
    // The condition always holds, so a note does not hold back a list in which all conditions must
    // be met. It still counts as an entry: a skip list holding nothing but a note is not empty and
    // is met, so the tutorial is skipped.
    type.Base<ATutorialCondition>().Optional("comment", &CommentCondition::m_comment);
}

void InvertCondition::Describe(Type<InvertCondition>& type) {
    type.Base<ATutorialCondition>().Required("condition", &InvertCondition::m_condition);
}

bool InvertCondition::IsConditionMet() const {
    // Inverting a note gives a condition that is never met, since a note always holds.
    return !m_condition->IsConditionMet();
}

void OrCondition::Describe(Type<OrCondition>& type) {
    type.Base<ATutorialCondition>()
        .Required("condition1", &OrCondition::m_condition1)
        .Required("condition2", &OrCondition::m_condition2);
}

bool OrCondition::IsConditionMet() const {
    // Condition lists require all their entries, so this is how data expresses alternatives. Three
    // of them take a nested pair: A or (B or C).
    return m_condition1->IsConditionMet() || m_condition2->IsConditionMet();
}

void TutorialCompletedCondition::Describe(Type<TutorialCompletedCondition>& type) {
    type.Base<ATutorialCondition>().Required("tutorialId", &TutorialCompletedCondition::m_tutorialId);
}

bool TutorialCompletedCondition::IsConditionMet() const {
    // Testing for the manager first makes the answer false in a scene without one, and an
    // InvertCondition around it true.
    return TutorialManager::Exists() && TutorialManager::Instance()->IsTutorialFinished(m_tutorialId);
}

}  // namespace Ombrel::Tutorial
