#include "lib/backend/services/storage/BlobService.h"

#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane::Services {

std::optional<BlobDescription> BlobDescription::CreateFromDataTree(const Json& dataTree) {
    const auto path = Read<std::string>(dataTree, "path");
    const auto id = Read<int>(dataTree, "id");
    if (!path || !id) return std::nullopt;
    return BlobDescription{*path, *id};
}

std::string BlobDescription::ToString() const {
    return Format("[BlobDescription: Path={0}, ID={1}]", Path, ID);
}

Task<std::optional<BlobDescription>> BlobService::GetNewBlob(std::string type,
                                                             AWSServicesService::CognitoAuthDetails awsAuth) {
    if (!IsSignedIn()) co_return std::nullopt;
    const Response response = co_await Post("/blob/get_new", {{"type", type}, {"aws_identity", awsAuth.IdentityID}});
    co_return BlobDescription::CreateFromDataTree(response->SuccessData());
}

Task<std::optional<std::vector<BlobDescription>>> BlobService::GetBlobs(std::string type) {
    if (!IsSignedIn()) co_return std::nullopt;
    Json::Object arguments;
    if (!type.empty()) arguments.Set("type", type);
    const Response response = co_await Post("/blob/get", std::move(arguments));
    if (!response->IsSuccessfulJson()) co_return std::nullopt;

    const Json& blobs = response->ResponseData().AsObject()["blobs"];
    if (!blobs.IsArray()) co_return std::nullopt;
    co_return ReadEach(blobs, BlobDescription::CreateFromDataTree);
}

Task<bool> BlobService::DeleteBlobs(const std::string& type, const std::optional<std::vector<int>>& specificIds,
                                    const std::optional<std::vector<int>>& excludedIds) {
    Json::Object arguments{{"type", type}};
    if (specificIds) arguments.Set("ids", *specificIds);
    if (excludedIds) arguments.Set("excluded_ids", *excludedIds);
    return PostForSuccess("/blob/delete", std::move(arguments));
}

}  // namespace Ombrel::Solvane::Services
