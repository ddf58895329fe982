#pragma once

#include "device/IConnectivity.h"

namespace Device {

/// A desktop is always connected, since loopback reaches the local server, unless it is told to act as if it were not.
class DesktopConnectivity final : public IConnectivity {
public:
    static DesktopConnectivity& Instance();

    bool IsConnected() const override;
    /// While disconnected, every HTTP request fails.
    void SetConnected(bool connected);
};

}  // namespace Device
