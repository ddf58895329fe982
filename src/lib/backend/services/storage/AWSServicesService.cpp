#include "lib/backend/services/storage/AWSServicesService.h"

#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane::Services {

using CognitoAuthDetails = AWSServicesService::CognitoAuthDetails;

std::optional<CognitoAuthDetails> CognitoAuthDetails::CreateFromDataTree(const Json& dataTree) {
    const auto identity = Read<std::string>(dataTree["aws_creds"], "IdentityId");
    const auto token = Read<std::string>(dataTree["aws_creds"], "Token");
    const auto role = Read<std::string>(dataTree, "aws_role_arn");
    if (!identity || !token || !role) return std::nullopt;
    return CognitoAuthDetails{*identity, *token, *role};
}

std::string CognitoAuthDetails::ToString() const {
    return Format("[CognitoAuthDetails: IdentityID={0}, RoleARN={1}]", IdentityID, RoleARN);
}

Task<std::optional<CognitoAuthDetails>> AWSServicesService::LoginToCognito() {
    if (!IsSignedIn()) co_return std::nullopt;
    const Response response = co_await Post("/aws/login");
    if (!response->IsSuccessfulJson()) co_return std::nullopt;
    co_return CognitoAuthDetails::CreateFromDataTree(response->ResponseData().AsObject());
}

}  // namespace Ombrel::Solvane::Services
