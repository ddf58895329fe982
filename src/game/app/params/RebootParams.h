#pragma once

#include "lib/ui/flow/ViewEnterParams.h"

/// What the "Reboot" trigger takes.
struct RebootParams : ViewEnterParams {
    RebootParams(bool logout, bool reloadPhotoCache) : Logout(logout), ReloadPhotoCache(reloadPhotoCache) {}

    /// Drops the player's state and logs in to both servers again.
    bool Logout;
    /// Downloads the player's photo list again after the new login; without `Logout` it does nothing.
    bool ReloadPhotoCache;
};
