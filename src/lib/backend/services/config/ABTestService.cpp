#include "lib/backend/services/config/ABTestService.h"

#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane::Services {

Task<std::optional<Json::Object>> ABTestService::FetchConfig(std::string environmentId, std::string userId,
                                                             Json::Object userAttributes) {
    const Json::Object arguments{
        {"environment_id", environmentId}, {"user_id", userId}, {"attributes", userAttributes}};
    const Response response = co_await Post("get", arguments, Options::None);
    co_return Read<Json::Object>(response->SuccessData(), "config");
}

}  // namespace Ombrel::Solvane::Services
