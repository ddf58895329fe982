/*
 * Follows the device's connectivity and raises an event when the state really changes, dropping
 * repeated reports.
 */
#include "lib/core/platform/NetworkState.h"

#include "device/IConnectivity.h"
#include "lib/core/logging/Log.h"

namespace Ombrel::Core {

constexpr LogCategory NetworkStateCategory{"NetworkState"};

NetworkState::NetworkState() {
    auto& connectivity = Device::IConnectivity::Current();
    // A missing network is not recorded here, so a later report of no connection still counts as a
    // change, from `Unknown` to `Offline`.
    if (connectivity.IsConnected()) OnNetworkConnectivityChanged(true);
    connectivity.OnChanged.Subscribe(this, &NetworkState::OnNetworkConnectivityChanged);
}

void NetworkState::OnNetworkConnectivityChanged(bool connected) {
    const auto state = connected ? Status::Online : Status::Offline;
    if (state == m_currentState) return;
    Log::Info(NetworkStateCategory, "Core: Network State Changed - {0}", state);
    // Stored before the event, so listeners that read `CurrentState` see the new value.
    m_currentState = state;
    m_changed.Raise(state);
}

}  // namespace Ombrel::Core
