/*
 * Joins two sources of truth about notifications: the platform object, which knows the current
 * permission, and flags in the default save, which remember what was asked and whether
 * registration worked. HasPermission reads the platform alone, while HasAsked combines both and
 * HasRegistered reads its flag with a default from the platform.
 */
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "lib/core/SimpleSingleton.h"

namespace Ombrel::Notifications {

// Invalid lies outside the answers that the Android class passes to its callback.
enum class PermissionState { Invalid = -1, Denied = 0, DeniedAndDontAskAgain = 1, Granted = 2 };

// The callback may run during the request or later, so callers must be ready for both.
class INotificationPermissions {
public:
    virtual ~INotificationPermissions() = default;
    virtual bool DefaultHasRegisteredValue() const = 0;
    virtual bool HasPermission() const = 0;
    virtual void UpdatePermissionStatus() = 0;
    virtual void RequestNotificationPermissions(std::function<void(PermissionState)> callback) = 0;
};

class NotificationPermissions_Android final : public INotificationPermissions {
public:
    // The lowest platform level at which the device's own grant is consulted.
    static constexpr int PermissionLevel = 33;

    // Until a registration result is stored, HasRegistered therefore answers true on Android; a
    // stored false overrides it.
    bool DefaultHasRegisteredValue() const override { return true; }
    bool HasPermission() const override { return m_hasPermission; }
    void UpdatePermissionStatus() override;
    void RequestNotificationPermissions(std::function<void(PermissionState)> callback) override;

private:
    // A cached copy; call UpdatePermissionStatus to follow a change made outside the game.
    bool m_hasPermission = false;
};

/// Whether the player lets the game show notifications. The flags are kept in the default save.
class NotificationPermissions : public Core::SimpleSingleton<NotificationPermissions> {
public:
    // These keys name values in existing saves: renaming one makes its stored flag read as the
    // default again.
    static constexpr std::string_view HasAskedKey = "Notifications.HasAsked";
    static constexpr std::string_view HasPermissionKey = "Notifications.HasPermission";
    static constexpr std::string_view HasRegisteredKey = "Notifications.HasRegistered";

    NotificationPermissions();

    bool DefaultHasRegisteredValue() const { return m_platform->DefaultHasRegisteredValue(); }
    bool HasPermission() const { return m_platform->HasPermission(); }
    /// The player has allowed notifications, or has been asked.
    bool HasAsked() const { return HasPermission() || Stored(HasAskedKey); }
    /// The device has a push token, as far as the last registration said.
    bool HasRegistered() const { return Stored(HasRegisteredKey, DefaultHasRegisteredValue()); }
    void UpdatePermissionStatus() { m_platform->UpdatePermissionStatus(); }
    void RequestNotificationPermissions(std::function<void(PermissionState)> callback) {
        m_platform->RequestNotificationPermissions(std::move(callback));
    }

    // The default is returned when the save has no value for the key.
    static bool Stored(std::string_view key, bool defaultValue = false);
    /// Saves at once.
    static void Store(std::string_view key, bool value);

private:
    std::unique_ptr<INotificationPermissions> m_platform;
};

}  // namespace Ombrel::Notifications
