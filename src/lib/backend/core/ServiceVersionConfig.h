#pragma once

#include <compare>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace Ombrel::Solvane {

/// Which of the back end's services the app uses, in the order in which they start.
class ServiceVersionConfig : public Asset {
public:
    struct ServiceVersion {
        static void Describe(Type<ServiceVersion>& type);
        auto operator<=>(const ServiceVersion&) const = default;

        std::string Service;
        std::string Version;
    };

    static void Describe(Type<ServiceVersionConfig>& type);
    /// For a manager that was given no list.
    static std::shared_ptr<ServiceVersionConfig> DefaultConfig();

    std::vector<ServiceVersion> SelectedServices;
};

}  // namespace Ombrel::Solvane
