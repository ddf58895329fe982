#include "game/app/helpers/NotificationRegistration.h"

namespace {

// Set while the statics start, so it is built on first use whatever their order.
NotificationRegistration::Registrar& Slot() {
    static NotificationRegistration::Registrar registrar;
    return registrar;
}

}  // namespace

void NotificationRegistration::Register(Response response) {
    if (Slot()) Slot()(std::move(response));
}

void NotificationRegistration::SetRegistrar(Registrar registrar) {
    Slot() = std::move(registrar);
}
