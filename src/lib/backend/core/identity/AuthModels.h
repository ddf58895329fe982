#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

class Json;

/// What `AuthService` takes and returns. A `Create` logs a value of the wrong kind and gives none, and throws for a
/// missing key. No text form shows a token, a session id, a salt or a signature.
namespace Ombrel::Solvane::Services::Auth::Model {

struct AuthMethod {
    static std::optional<AuthMethod> Create(const Json& dataTree);
    std::string ToString() const;

    std::string Id;
    std::string AuthType;
    std::string Token;
    bool IsPrimaryMethod = false;
};

struct Account {
    static std::optional<Account> Create(const Json& dataTree);
    /// As `Create`, and a failure also logs `context`.
    static std::optional<Account> CreateOrReport(const Json& dataTree, const Json& context);
    std::string ToString() const;

    std::optional<int> Id;
    std::string Name;
    std::string Alias;
    std::optional<bool> HasApp;
    std::optional<AuthMethod> PrimaryAuthMethod;
    std::vector<AuthMethod> AuthMethods;
};

struct AuthResult {
    static std::optional<AuthResult> Create(const Json& dataTree);
    std::string ToString() const;
    bool IsAuthenticated() const { return !SessionId.empty(); }

    Model::Account Account;
    std::string SessionId;
    std::optional<DateTime> LastSeen;
    std::optional<DateTime> FirstSeen;
    std::optional<int> SessionCount;
};

struct AttachResult {
    static std::optional<AttachResult> Create(const Json& dataTree);
    std::string ToString() const;

    Model::Account Account;
    std::string AuthType;
    std::string ServiceId;
    std::string SessionId;
};

struct AppleGameCentreParams {
    std::string ToString() const;

    std::string PublicKeyUrl;
    std::string AppBundleId;
    std::string PlayerId;
    std::uint64_t Timestamp = 0;
    std::string Salt;
    std::string Signature;
    /// Only a login needs it.
    std::string Platform;
};

class GuidFacebookParams {
public:
    GuidFacebookParams() = default;
    GuidFacebookParams(std::string authType, std::string authToken, std::string platform = {});

    const std::string& AuthType() const { return m_authType; }
    /// Ignores everything but "guid" and "facebook".
    void SetAuthType(std::string authType);
    std::string ToString() const;

    std::string AuthToken;
    /// Only a login needs it.
    std::string Platform;

private:
    std::string m_authType;
};

}  // namespace Ombrel::Solvane::Services::Auth::Model
