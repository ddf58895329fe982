#pragma once

#include "device/INotificationPermission.h"
#include "device/IPushService.h"
#include "device/desktop/DesktopDialog.h"

namespace Device {

/// The permission is asked in a dialog, and the answer is kept in the data folder as the system would keep it.
class DesktopNotificationPermission final : public INotificationPermission, private DesktopDialog {
public:
    static DesktopNotificationPermission& Instance();

    int PlatformLevel() const override { return m_platformLevel; }
    bool IsGranted() const override;
    void Request(std::function<void(Answer)> answered) override;

    /// To stand in for an older system.
    void SetPlatformLevel(int level) { m_platformLevel = level; }

private:
    void Press(int button) override;
    void Dismiss() override;
    void Answered(Answer answer);

    int m_platformLevel = 34;
    std::function<void(Answer)> m_answered;
};

/// Hands out a made-up token, and delivers the messages it is given as if they came from the service.
class DesktopPushService final : public IPushService {
public:
    static DesktopPushService& Instance();

    bool IsAvailable() const override { return m_available; }
    void Register() override;
    void Unregister() override { m_registered = false; }

    void SetAvailable(bool available) { m_available = available; }
    /// Delivered only while registered. False when it was not.
    bool Deliver(const Message& message);

private:
    bool m_available = true;
    bool m_registered = false;
};

}  // namespace Device
