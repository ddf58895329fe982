#pragma once

#include <string>

#include "game/gameserver/requests/Error.h"
#include "lib/ui/flow/ViewEnterParams.h"

/// What the "RetryPopup" trigger takes. The caller keeps it, to read the player's answer once the popup has closed.
struct RetryPopupParams : ViewEnterParams {
    /// The message comes from the first of these three that is set.
    std::string MessageStringKey;
    VOSK::Online::Error Error = VOSK::Online::Error::None;
    int HTTPError = 0;

    bool CanRetry = false;
    bool CanContinue = false;
    /// For the log only.
    std::string DebugMessageString;
    /// Text keys; empty for the defaults.
    std::string TitleOverrideKey;
    std::string ContinueTextOverrideKey;

    /// Both stay false when it closes without the player, or never opens.
    bool UserSelectedRetry = false;
    bool UserSelectedContinue = false;
};
