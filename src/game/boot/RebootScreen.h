#pragma once

#include "game/boot/BaseBootScreen.h"

/// Brings the game back to the sanctuary as if it had just started, without running the whole start-up again. The
/// trigger "Reboot" opens it.
class RebootScreen : public BaseBootScreen {
public:
    struct EnterParams : ViewEnterParams {
        EnterParams(bool logout, bool reloadPhotoCache) : Logout(logout), ReloadPhotoCache(reloadPhotoCache) {}

        /// Drops the player's state and logs in to both servers again.
        bool Logout;
        /// Downloads the player's photo list again after the new login; without `Logout` it does nothing.
        bool ReloadPhotoCache;
    };

    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    Routine RebootCoroutine();
    static Routine LogOutAndInAgain(bool reloadPhotoCache);

    bool m_logout = false;
    bool m_reloadPhotoCache = false;
};
