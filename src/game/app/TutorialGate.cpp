/*
 * Answers questions about the tutorial from two sources: the manager in the game context, looked
 * up on each call, and one shared state that the setters write. Without a manager the progress
 * questions give false, while the state's defaults hold nothing back. The stored frame state and
 * the flag that asks for it are set separately; `ForceRefreshFrame` applies the one and clears the
 * other.
 */
#include "game/app/TutorialGate.h"

#include "engine/base/Statics.h"
#include "game/app/GameContext.h"

namespace {

struct State {
    // Empty means no override. A stored false is an answer too: it makes a running tutorial count
    // as not running.
    std::optional<bool> runningOverride;
    bool allowFrameUpdates = true;
    bool forceNextRefreshFrame = false;
    std::optional<FrameState> currentFrameActiveStates;
    bool missions = true, furniture = true, breeding = true, exploring = true;
};
Resettable<State> s_state;

}  // namespace

bool TutorialGate::IsTutorialRunning() {
    if (s_state->runningOverride) return *s_state->runningOverride;
    const auto& tutorial = GameContext::Instance()->Tutorial;
    return tutorial && tutorial->IsTutorialActive();
}

void TutorialGate::SetIsTutorialRunning(std::optional<bool> running) {
    s_state->runningOverride = running;
}

bool TutorialGate::IsFlowComplete() {
    const auto& tutorial = GameContext::Instance()->Tutorial;
    return tutorial && tutorial->IsNewUserFlowFinished();
}

bool TutorialGate::HasFinishedTutorial(const std::string& tutorialID) {
    const auto& tutorial = GameContext::Instance()->Tutorial;
    return tutorial && tutorial->HasFinishedTutorial(tutorialID);
}

bool TutorialGate::IsFocusingTouches() {
    const auto& tutorial = GameContext::Instance()->Tutorial;
    return tutorial && tutorial->IsFocusingTouches();
}

bool TutorialGate::AllowFrameUpdates() {
    return s_state->allowFrameUpdates;
}

void TutorialGate::SetAllowFrameUpdates(bool allow) {
    s_state->allowFrameUpdates = allow;
}

bool TutorialGate::ForceNextRefreshFrame() {
    return s_state->forceNextRefreshFrame;
}

void TutorialGate::SetForceNextRefreshFrame(bool force) {
    s_state->forceNextRefreshFrame = force;
}

// The reference is to the stored state itself, so a later `SetCurrentFrameActiveStates` changes
// what the caller sees through it.
const std::optional<FrameState>& TutorialGate::CurrentFrameActiveStates() {
    return s_state->currentFrameActiveStates;
}

void TutorialGate::SetCurrentFrameActiveStates(std::optional<FrameState> state) {
    s_state->currentFrameActiveStates = state;
}

void TutorialGate::ForceRefreshFrame() {
    // Without a stored state nothing is applied, but the request is cleared all the same.
    if (s_state->currentFrameActiveStates) s_state->currentFrameActiveStates->RefreshNavigation();
    s_state->forceNextRefreshFrame = false;
}

bool TutorialGate::CanShowBadge(BadgeFeature feature) {
    // A finished flow outranks the flags: with `missions` false, that badge is hidden during the
    // flow and shown after it.
    if (IsFlowComplete()) return true;
    switch (feature) {
        case BadgeFeature::Missions: return s_state->missions;
        case BadgeFeature::Furniture: return s_state->furniture;
        case BadgeFeature::Breeding: return s_state->breeding;
        case BadgeFeature::Exploring: return s_state->exploring;
        // `None` has no flag, so it is not held back here, and `SetCanShowBadge` ignores it.
        default: return true;
    }
}

void TutorialGate::SetCanShowBadge(BadgeFeature feature, bool canShow) {
    switch (feature) {
        case BadgeFeature::Missions: s_state->missions = canShow; break;
        case BadgeFeature::Furniture: s_state->furniture = canShow; break;
        case BadgeFeature::Breeding: s_state->breeding = canShow; break;
        case BadgeFeature::Exploring: s_state->exploring = canShow; break;
        default: break;
    }
}

void TutorialGate::SetBadgeStates(bool missions, bool furniture, bool breeding, bool exploring) {
    s_state->missions = missions;
    s_state->furniture = furniture;
    s_state->breeding = breeding;
    s_state->exploring = exploring;
}
