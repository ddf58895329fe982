#include "lib/backend/core/identity/AuthModels.h"

#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/LogID.h"
#include "lib/backend/core/Transport.h"
#include "lib/backend/core/identity/User.h"

namespace Ombrel::Solvane::Services::Auth::Model {

namespace {

std::string Text(const Json& dataTree, std::string_view key) {
    const Json& value = dataTree.At(key);
    if (value.IsArray() || value.IsObject()) throw Convert::InvalidCast(Format("\"{0}\" is not a text.", key));
    return Convert::ToText(value);
}

std::string Describe(std::string_view model, std::string_view fields) {
    return Format("[Ombrel.Solvane.Services.Auth.Model.{0}: {1}]", model, fields);
}

}  // namespace

std::optional<AuthMethod> AuthMethod::Create(const Json& dataTree) {
    return Convert::OrNone<AuthMethod>([&] {
        return AuthMethod{Text(dataTree, "id"), Text(dataTree, "type"), Text(dataTree, "token"),
                          Convert::ToBool(dataTree["primary"])};
    });
}

std::string AuthMethod::ToString() const {
    return Describe("AuthMethod", Format("Id={0}, AuthType={1}, IsPrimaryMethod={2}", Id, AuthType, IsPrimaryMethod));
}

std::optional<Account> Account::Create(const Json& dataTree) {
    return Convert::OrNone<Account>([&]() -> std::optional<Account> {
        Account account{Convert::ToInt(dataTree.At("id")), Text(dataTree, "name"), Text(dataTree, "alias"),
                        Convert::ToBool(dataTree.At("hasapp"))};
        for (const Json& service : dataTree.At("services").AsArray()) {
            const std::optional<AuthMethod> method = AuthMethod::Create(service);
            if (!method) {
                Log::Error(LogID::SOLVANE, "AuthMethod instantiation fails. Data={0}", Transport::Redacted(service));
                return std::nullopt;
            }
            account.AuthMethods.push_back(*method);
            if (method->IsPrimaryMethod) account.PrimaryAuthMethod = method;
        }
        return account;
    });
}

std::optional<Account> Account::CreateOrReport(const Json& dataTree, const Json& context) {
    std::optional<Account> account = Create(dataTree);
    if (!account) Log::Error(LogID::SOLVANE, "Account intantiation fails. Data={0}", Transport::Redacted(context));
    return account;
}

std::string Account::ToString() const {
    const std::string methods = Helpers::ListToString(AuthMethods | std::views::transform(&AuthMethod::ToString));
    return Describe("Account", Format("Id={0}, Name={1}, Alias={2}, HasApp={3}, AuthServices={4}", Id, Name, Alias,
                                      HasApp, methods));
}

std::optional<AuthResult> AuthResult::Create(const Json& dataTree) {
    const auto account = Model::Account::CreateOrReport(dataTree.At("user"), dataTree.At("user"));
    if (!account) return std::nullopt;
    return Convert::OrNone<AuthResult>([&] {
        return AuthResult{*account, Text(dataTree, "session_id"),
                          Convert::IfPresent(dataTree, "last_seen", Convert::ToDateTime),
                          Convert::IfPresent(dataTree, "first_seen", Convert::ToDateTime),
                          Convert::IfPresent(dataTree, "session_count", Convert::ToInt)};
    });
}

std::string AuthResult::ToString() const {
    return Describe("AuthResult",
                    Format("Account={0}, LastSeen={1}, FirstSeen={2}, SessionCount={3}, IsAuthenticated={4}", Account,
                           LastSeen, FirstSeen, SessionCount, IsAuthenticated()));
}

std::optional<AttachResult> AttachResult::Create(const Json& dataTree) {
    const auto account = Model::Account::CreateOrReport(dataTree.At("user"), dataTree.At("user"));
    if (!account) return std::nullopt;
    return Convert::OrNone<AttachResult>([&] {
        return AttachResult{*account, Text(dataTree, "service_type"), Text(dataTree, "service_id"),
                            Text(dataTree, "session_id")};
    });
}

std::string AttachResult::ToString() const {
    return Describe("AttachResult", Format("Account={0}, AuthType={1}, ServiceId={2}", Account, AuthType, ServiceId));
}

std::string AppleGameCentreParams::ToString() const {
    return Describe("AppleGameCentreParams",
                    Format("PublicKeyUrl={0}, AppBundleId={1}, PlayerId={2}, Timestamp={3}, Platform={4}", PublicKeyUrl,
                           AppBundleId, PlayerId, Timestamp, Platform));
}

GuidFacebookParams::GuidFacebookParams(std::string authType, std::string authToken, std::string platform)
    : AuthToken(std::move(authToken)), Platform(std::move(platform)) {
    SetAuthType(std::move(authType));
}

void GuidFacebookParams::SetAuthType(std::string authType) {
    if (authType == Solvane::AuthType::Guid || authType == Solvane::AuthType::Facebook)
        m_authType = std::move(authType);
}

std::string GuidFacebookParams::ToString() const {
    return Describe("GuidFacebookParams", Format("AuthType={0}, Platform={1}", m_authType, Platform));
}

}  // namespace Ombrel::Solvane::Services::Auth::Model
