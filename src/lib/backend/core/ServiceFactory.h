#pragma once

#include <functional>
#include <map>
#include <memory>

#include "lib/backend/core/ServiceVersionConfig.h"

namespace Ombrel::Solvane {

class OnlineService;

/// Knows which class implements each (service, version) that a service list can name.
class ServiceFactory {
public:
    using Constructor = std::function<std::shared_ptr<OnlineService>()>;

    ServiceFactory();
    static ServiceFactory& Instance();

    /// Null for an unknown pair.
    std::shared_ptr<OnlineService> ConstructService(const std::string& serviceName, const std::string& version) const;
    /// Replaces the pair's constructor if it has one.
    void RegisterServiceConstructor(std::string service, std::string version, Constructor constructor);

private:
    std::map<ServiceVersionConfig::ServiceVersion, Constructor> m_constructors;
};

}  // namespace Ombrel::Solvane
