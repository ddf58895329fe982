#pragma once

#include "lib/ui/flow/UIView.h"

/// A curtain over the whole screen, drawn while a heavy scene is set up. It is never entered: callers switch it.
class TransitionPopup : public UIScreen {
public:
    /// False while its scene is not loaded.
    static Handle<TransitionPopup> Instance();

    void EnableTransition(bool enable) { Object().SetActive(enable); }

protected:
    void OnCreate() override;
};
