#pragma once

#include "lib/backend/services/storage/AWSServicesService.h"

namespace Ombrel::Solvane::Services {

/// A slot for one of the player's files in cloud storage.
struct BlobDescription {
    static std::optional<BlobDescription> CreateFromDataTree(const Json& dataTree);
    std::string ToString() const;

    std::string Path;
    int ID = 0;
};

/// Hands out, lists and deletes the player's storage slots, which the app groups by a type of its own choosing.
class BlobService : public OnlineService {
public:
    /// These two give none, with nothing sent, when nobody is signed in.
    Task<std::optional<BlobDescription>> GetNewBlob(std::string type, AWSServicesService::CognitoAuthDetails awsAuth);
    /// An empty type lists them all.
    Task<std::optional<std::vector<BlobDescription>>> GetBlobs(std::string type);

    Task<bool> DeleteBlobs(const std::string& type, const std::optional<std::vector<int>>& specificIds = {},
                           const std::optional<std::vector<int>>& excludedIds = {});
};

}  // namespace Ombrel::Solvane::Services
