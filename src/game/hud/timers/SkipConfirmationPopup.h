#pragma once

#include "game/hud/timers/ASkipPopup.h"

/// Offers to finish a timer for premium currency, and nothing else.
class SkipConfirmationPopup : public ASkipPopup {
public:
    static void Describe(Type<SkipConfirmationPopup>& type);

    void TrySkipTimer() { TryCompleteTimer(); }

private:
    void Begin() override;

    Handle<Ombrel::UI::LocaliseTextBase> m_endsInText;
};
