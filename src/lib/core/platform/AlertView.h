#pragma once

#include "device/IAlert.h"

namespace Ombrel::Core {

/// The device's own dialog, with up to three buttons. It works whatever state the game's screens are in, and closes
/// when this object goes.
class AlertView : public Tracked {
public:
    AlertView();

    void Show(std::string title, std::string message, std::vector<std::string> buttons);
    /// It stays up after the press.
    void ShowAlways(std::string title, std::string message, std::string button0);
    void Hide() { m_alertView->Hide(); }
    bool IsVisible() const { return m_alertView->IsVisible(); }

    /// With the button's index.
    Event<int> ButtonPressed;

private:
    void OnResponseCode(int responseCode);

    std::unique_ptr<Device::IAlert> m_alertView = Device::IAlert::Create();
};

}  // namespace Ombrel::Core
