#pragma once

#include "lib/core/SimpleSingleton.h"

namespace Ombrel::Core {

/// Counts a session for the launch in which it is first used, and for each return from the background. The count is in
/// the default save, and reaches the disk with whoever saves next.
class SessionManager : public SimpleSingleton<SessionManager> {
public:
    SessionManager();

    int SessionCount() const;
    void SetSessionCount(int count);
    /// Stops counting the returns from the background; the count stays as it is.
    void Dispose();

private:
    void OnApplicationPaused(bool paused);
};

}  // namespace Ombrel::Core
