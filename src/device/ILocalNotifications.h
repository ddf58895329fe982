#pragma once

#include <cstdint>
#include <string>

namespace Device {

/// The device's scheduler of local notifications. A tapped one opens the game with its deep link through `ILinks`.
class ILocalNotifications {
public:
    static ILocalNotifications& Current();
    virtual ~ILocalNotifications() = default;

    virtual void CancelAll() = 0;
    virtual void SetBadgeNumber(int number) = 0;
    /// `payload` is the JSON object that the notification is shown from; `displayId` replaces one shown under it.
    virtual void Schedule(int identifier, int displayId, std::int64_t fireTimeMilliseconds,
                          const std::string& payload) = 0;
};

}  // namespace Device
