#pragma once

#include <functional>

namespace Device {

/// The system's permission to show notifications.
class INotificationPermission {
public:
    enum class Answer { Granted, Denied, DeniedAndDontAskAgain };

    static INotificationPermission& Current();
    virtual ~INotificationPermission() = default;

    /// The version of the system's programming interface; below 33 no permission is needed.
    virtual int PlatformLevel() const = 0;
    virtual bool IsGranted() const = 0;
    /// Asks the player with the system's dialog, unless the answer is known. Answered once, on the main thread.
    virtual void Request(std::function<void(Answer)> answered) = 0;
};

}  // namespace Device
