#pragma once

#include "game/app/views/VOSKUIPopup.h"

/// Holds the spinner that an `EnableInputScope` can ask for. It is loaded and stays enabled, but is never on the stack.
class LoadingSpinnerPopup : public VOSKUIPopup {
public:
    static void Describe(Type<LoadingSpinnerPopup>& type);
    /// False until its scene has loaded.
    static Handle<LoadingSpinnerPopup> Instance();

    /// Cancels any delayed show. Hiding is never delayed.
    void Enable(bool enable, float delayBeforeShowingSpinner);
    bool Enabled() const { return m_loadingSpinner->IsActiveSelf(); }

protected:
    void OnCreate() override;

private:
    Routine ShowAfter(float seconds);

    Handle<SceneObject> m_loadingSpinner;
    RoutineHandle m_delayedShowSpinnerCoroutine;
};
