#include <cstdlib>
#include <string_view>

#include "device/INotifications.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

/// A desktop has no one to ask: permission is granted at once, unless `VELMORA_NOTIFICATIONS` is `denied`.
class DesktopNotifications final : public INotifications {
public:
    void RequestPermission(RegistrationCallback callback) override {
        const char* setting = std::getenv("VELMORA_NOTIFICATIONS");
        const bool denied = setting && std::string_view(setting) == "denied";
        m_registered = m_registered || !denied;
        if (callback) callback(!denied, denied ? "The player declined notifications" : "desktop");
    }

    bool HasRegistered() const override { return m_registered; }

private:
    bool m_registered = false;
};

}  // namespace

INotifications& INotifications::Current() {
    static Resettable<DesktopNotifications> notifications;
    return *notifications;
}

}  // namespace Device
