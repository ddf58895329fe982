#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"

namespace Device {

/// An outside service that measures which campaign brought the player: it reports what it knows of the install, and
/// takes the few moments that the game tells it of. Its answers come on the main loop, between frames.
class IAttributionService {
public:
    static IAttributionService& Current();
    virtual ~IAttributionService() = default;

    virtual void SetDebugLogging(bool enabled) = 0;
    /// With the app's key at the service and the app's package identifier.
    virtual void Init(std::string_view devKey, std::string_view appId) = 0;
    virtual void Start() = 0;
    /// Answered once through `ConversionDataSucceeded` or `ConversionDataFailed`.
    virtual void RequestConversionData() = 0;
    virtual void SendEvent(std::string name, std::vector<std::pair<std::string, std::string>> values) = 0;
    /// The service's id for this device; empty until it has one.
    virtual std::string DeviceId() const = 0;

    /// The install's conversion data as JSON text, or why there is none.
    Event<std::string> ConversionDataSucceeded, ConversionDataFailed;
    /// The app was opened through a tracked link, and what it carried; or why that could not be told.
    Event<std::string> AppOpenAttributed, AppOpenAttributionFailed;
};

}  // namespace Device
