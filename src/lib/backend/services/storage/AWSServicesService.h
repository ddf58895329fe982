#pragma once

#include "lib/backend/core/OnlineService.h"

namespace Ombrel::Solvane::Services {

/// Gets the player's credentials for the cloud storage that holds blobs.
class AWSServicesService : public OnlineService {
public:
    struct CognitoAuthDetails {
        static std::optional<CognitoAuthDetails> CreateFromDataTree(const Json& dataTree);
        /// Without the token.
        std::string ToString() const;

        std::string IdentityID;
        std::string Token;
        std::string RoleARN;
    };

    /// None, with nothing sent, when nobody is signed in.
    Task<std::optional<CognitoAuthDetails>> LoginToCognito();
};

}  // namespace Ombrel::Solvane::Services
