#pragma once

#include <vector>

#include "device/ILocalNotifications.h"
#include "engine/base/Files.h"

namespace Device {

/// Keeps the scheduled notifications in a file of the data folder, as the device would hold them. Nothing pops up on
/// its own: a notification is shown by tapping it, from the play driver or the command line.
class DesktopLocalNotifications final : public ILocalNotifications {
public:
    struct Scheduled {
        int identifier = 0;
        int displayId = 0;
        std::int64_t fireTimeMilliseconds = 0;
        std::string payload;
    };

    static DesktopLocalNotifications& Instance();
    static Files::Path FilePath();

    void CancelAll() override;
    void SetBadgeNumber(int number) override;
    void Schedule(int identifier, int displayId, std::int64_t fireTimeMilliseconds,
                  const std::string& payload) override;

    /// Read back from the file, so that another run of the game sees what this one left.
    std::vector<Scheduled> All() const;
    int BadgeNumber() const;
    /// Taps the notification shown under `displayId`, or the earliest one when it is negative: it goes away, and its
    /// deep link, if it has one, opens the game. False when there is no such notification.
    bool Tap(int displayId = -1);

private:
    void Store(const std::vector<Scheduled>& all, int badge) const;
};

}  // namespace Device
