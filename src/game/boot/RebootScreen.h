#pragma once

#include "game/app/params/RebootParams.h"
#include "game/boot/BaseBootScreen.h"

/// Brings the game back to the sanctuary as if it had just started, without running the whole start-up again. The
/// trigger "Reboot" opens it.
class RebootScreen : public BaseBootScreen {
public:
    using EnterParams = RebootParams;

    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    Routine RebootCoroutine();
    static Routine LogOutAndInAgain(bool reloadPhotoCache);

    bool m_logout = false;
    bool m_reloadPhotoCache = false;
};
