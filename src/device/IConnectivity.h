#pragma once

#include "engine/base/Event.h"

namespace Device {

/// Whether the device has a network.
class IConnectivity {
public:
    static IConnectivity& Current();
    virtual ~IConnectivity() = default;

    virtual bool IsConnected() const = 0;

    Event<bool> OnChanged;
};

}  // namespace Device
