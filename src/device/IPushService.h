#pragma once

#include <optional>
#include <string>

#include "engine/base/Event.h"

namespace Device {

/// The service that delivers push messages to this device.
class IPushService {
public:
    struct Message {
        std::string messageId;
        /// Only a message with a notification part is shown.
        bool hasNotification = false;
        std::string title;
        std::string body;
        std::string link;
        std::string icon;
    };

    static IPushService& Current();
    virtual ~IPushService() = default;

    /// Whether the system has what push messaging needs.
    virtual bool IsAvailable() const = 0;
    /// Asks for this device's token, which `OnToken` brings.
    virtual void Register() = 0;
    virtual void Unregister() = 0;

    Event<std::string> OnToken;
    Event<Message> OnMessage;
};

}  // namespace Device
