#pragma once

#include "lib/backend/core/OnlineService.h"

namespace Ombrel::Solvane::Services {

/// Asks which version of each running A/B test a player gets. It needs no session.
class ABTestService : public OnlineService {
public:
    std::string_view ServiceURLName() const override { return "ab_tests"; }
    std::string_view ServiceVersionString() const override { return "v1"; }

    /// Each test's name with its version. None when the request failed.
    Task<std::optional<Json::Object>> FetchConfig(std::string environmentId, std::string userId,
                                                  Json::Object userAttributes);
};

}  // namespace Ombrel::Solvane::Services
