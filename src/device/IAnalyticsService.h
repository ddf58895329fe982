#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Device {

/// The client of an outside analytics service. It queues custom events and delivers them on a thread of its own, so
/// recording costs the caller next to nothing.
class IAnalyticsService {
public:
    /// A metric is a number, an attribute a text; both keep the order in which they were added.
    struct CustomEvent {
        std::string name;
        std::vector<std::pair<std::string, std::variant<double, std::string>>> values;

        void AddMetric(std::string key, double value) { values.emplace_back(std::move(key), value); }
        void AddAttribute(std::string key, std::string value) { values.emplace_back(std::move(key), std::move(value)); }
    };

    /// What a client starts with: the application at the service, the anonymous identity pool whose credentials sign
    /// the uploads and its region, the service's region, and how long a pause may last before the service's own
    /// session ends.
    struct ClientConfiguration {
        std::string applicationIdentifier;
        std::string identityPoolIdentifier;
        std::string identityPoolRegion;
        std::string analyticsRegion;
        double sessionTimeoutSeconds = 60;
    };

    /// One client a service for the whole process: a later call with the same name gives the same one, and only the
    /// call that makes it passes its configuration.
    static std::shared_ptr<IAnalyticsService> Open(std::string_view service,
                                                   const std::optional<ClientConfiguration>& configuration = {});
    virtual ~IAnalyticsService() = default;

    virtual void Record(CustomEvent event) = 0;
    virtual void PauseSession() = 0;
    virtual void ResumeSession() = 0;
    /// Waits until everything recorded so far has been delivered.
    virtual void Flush() = 0;
    /// Delivers what is queued, then ends the sending thread; later records are dropped.
    virtual void StopSending() = 0;
};

}  // namespace Device
