#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "lib/core/SimpleSingleton.h"

namespace Ombrel::Core {

/// Whether the device has a network. One that starts without a network is `Unknown` until the first change.
class NetworkState : public SimpleSingleton<NetworkState> {
public:
    enum class Status { Offline, Online, Unknown };

    NetworkState();

    static Status CurrentState() { return Instance()->m_currentState; }
    static Event<Status>& NetworkStateChanged() { return Instance()->m_changed; }

private:
    void OnNetworkConnectivityChanged(bool connected);

    Status m_currentState = Status::Unknown;
    Event<Status> m_changed;
};
VELMORA_ENUM(NetworkState::Status, Offline, Online, Unknown)

}  // namespace Ombrel::Core
