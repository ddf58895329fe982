/*
 * Switches a spinner object on or off, at once or after a delay, with at most one delayed show
 * pending. The instance registers itself on creation, which is how an EnableInputScope finds it.
 */
#include "game/app/loading/LoadingSpinnerPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"

namespace {

Resettable<Handle<LoadingSpinnerPopup>> s_instance;

}  // namespace

VELMORA_TYPE(LoadingSpinnerPopup)

void LoadingSpinnerPopup::Describe(Type<LoadingSpinnerPopup>& type) {
    type.Base<VOSKUIPopup>().Required("loadingSpinner", &LoadingSpinnerPopup::m_loadingSpinner);
}

Handle<LoadingSpinnerPopup> LoadingSpinnerPopup::Instance() {
    return *s_instance;
}

void LoadingSpinnerPopup::OnCreate() {
    VOSKUIPopup::OnCreate();
    *s_instance = this;
    // Starts hidden, however the scene was saved.
    Enable(false, 0);
}

void LoadingSpinnerPopup::Enable(bool enable, float delayBeforeShowingSpinner) {
    // Must come before either branch: when a show with a 0.5 s delay is followed by a hide at 0.2
    // s, the pending routine would otherwise still bring the spinner up, with nothing left to hide
    // it.
    StopRoutine(m_delayedShowSpinnerCoroutine);
    if (enable && delayBeforeShowingSpinner > 0) {
        // A spinner that is already showing stays up during the delay.
        m_delayedShowSpinnerCoroutine = StartRoutine(ShowAfter(delayBeforeShowingSpinner));
    } else if (m_loadingSpinner) {
        m_loadingSpinner->SetActive(enable);
    }
}

Routine LoadingSpinnerPopup::ShowAfter(float seconds) {
    co_await WaitSeconds(seconds);
    m_loadingSpinner->SetActive(true);
}
