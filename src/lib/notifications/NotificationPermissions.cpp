/*
 * Asks the device for the notification permission and keeps the flags in the default save. The
 * Android class caches the device's answer in m_hasPermission, so HasPermission changes only when
 * UpdatePermissionStatus runs: at construction, after an answered request, or on a caller's
 * demand.
 */
#include "lib/notifications/NotificationPermissions.h"

#include "device/INotificationPermission.h"
#include "lib/storage/DefaultSave.h"

namespace Ombrel::Notifications {

NotificationPermissions::NotificationPermissions() : m_platform(std::make_unique<NotificationPermissions_Android>()) {
    m_platform->UpdatePermissionStatus();
}

bool NotificationPermissions::Stored(std::string_view key, bool defaultValue) {
    return Core::KVS::DefaultSave::Instance()->GetBool(key, defaultValue);
}

void NotificationPermissions::Store(std::string_view key, bool value) {
    auto* save = Core::KVS::DefaultSave::Instance();
    save->SetBool(key, value);
    save->Save();
}

void NotificationPermissions_Android::UpdatePermissionStatus() {
    const auto& device = Device::INotificationPermission::Current();
    // At platform level 32 this is true without asking the device; from 33 on, IsGranted decides.
    m_hasPermission = device.PlatformLevel() < PermissionLevel || device.IsGranted();
}

void NotificationPermissions_Android::RequestNotificationPermissions(std::function<void(PermissionState)> callback) {
    // Already allowed: the callback runs within this call and no request is made.
    if (m_hasPermission) return callback(PermissionState::Granted);
    Device::INotificationPermission::Current().Request([this, callback = std::move(callback)](auto answer) {
        using enum Device::INotificationPermission::Answer;
        // An answer that is neither Granted nor DeniedAndDontAskAgain counts as a plain Denied.
        callback(answer == Granted                 ? PermissionState::Granted
                 : answer == DeniedAndDontAskAgain ? PermissionState::DeniedAndDontAskAgain
                                                   : PermissionState::Denied);
        UpdatePermissionStatus();
    });
}

}  // namespace Ombrel::Notifications
