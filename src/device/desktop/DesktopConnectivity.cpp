/*
 * Answers connectivity from the HTTP layer's offline switch and keeps no flag of its own.
 */
#include "device/desktop/DesktopConnectivity.h"

#include "engine/base/Statics.h"
#include "engine/net/Http.h"

namespace Device {

IConnectivity& IConnectivity::Current() {
    return DesktopConnectivity::Instance();
}

DesktopConnectivity& DesktopConnectivity::Instance() {
    static Resettable<DesktopConnectivity> instance;
    return *instance;
}

bool DesktopConnectivity::IsConnected() const {
    return !Http::IsOffline();
}

void DesktopConnectivity::SetConnected(bool connected) {
    if (connected == IsConnected()) return;
    // The switch changes before the event, so handlers already see the new state; setting the same
    // state raises nothing.
    Http::SetOffline(!connected);
    OnChanged.Raise(connected);
}

}  // namespace Device
