#include "game/tutorial/NUFManager.h"

#include <set>

#include "engine/base/Statics.h"

namespace {

struct State {
    bool running = false;
    bool allowFrameUpdates = true;
    bool forceNextRefreshFrame = false;
    std::optional<FrameState> currentFrameActiveStates;
    std::set<BadgeFeature> heldBackBadges;
};
Resettable<State> s_state;

}  // namespace

bool NUFManager::IsTutorialRunning() {
    return s_state->running;
}

void NUFManager::SetIsTutorialRunning(bool running) {
    s_state->running = running;
}

bool NUFManager::AllowFrameUpdates() {
    return s_state->allowFrameUpdates;
}

void NUFManager::SetAllowFrameUpdates(bool allow) {
    s_state->allowFrameUpdates = allow;
}

bool NUFManager::ForceNextRefreshFrame() {
    return s_state->forceNextRefreshFrame;
}

void NUFManager::SetForceNextRefreshFrame(bool force) {
    s_state->forceNextRefreshFrame = force;
}

void NUFManager::SetCurrentFrameActiveStates(std::optional<FrameState> state) {
    s_state->currentFrameActiveStates = state;
}

void NUFManager::ForceRefreshFrame() {
    if (s_state->currentFrameActiveStates) s_state->currentFrameActiveStates->RefreshNavigation();
    s_state->forceNextRefreshFrame = false;
}

bool NUFManager::CanShowBadge(BadgeFeature feature) {
    return !s_state->heldBackBadges.contains(feature);
}

void NUFManager::SetCanShowBadge(BadgeFeature feature, bool canShow) {
    if (canShow) {
        s_state->heldBackBadges.erase(feature);
    } else {
        s_state->heldBackBadges.insert(feature);
    }
}
