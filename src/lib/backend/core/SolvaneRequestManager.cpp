#include "lib/backend/core/SolvaneRequestManager.h"

#include "engine/base/Crypto.h"
#include "lib/backend/core/ConnectionConfig.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/LanguageAcceptHeader.h"
#include "lib/backend/core/TimeService.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/core/platform/Parameters.h"

namespace Ombrel::Solvane {

using namespace RequestManager;

namespace {

constexpr const char* SESSION_HEADER = "session_id";
constexpr const char* LANGUAGE_ACCEPT_HEADER = "Accept-Language";

// Every reply is read as JSON, whatever content type it claims.
class SolvaneJsonResponse final : public JsonResponse {
    std::string_view ErrorCodeKey() const override { return "code"; }
    int UnexplainedErrorCode() const override { return EnumValue(Error::Unknown); }
};

constexpr auto CreateResponse = ResponseHandlerRegistry::Create<SolvaneJsonResponse>;

std::string GetAppVersion() {
    const std::string version = Core::Parameters::AppVersion();
    return version == Core::Parameters::UnknownParamString ? "1.0" : version;
}

// The server's time as far as the client knows it: the device's until the time service has heard from the server.
std::int64_t ServerTimeNow() {
    const auto* time = CoreObjectManager::GetService<Services::TimeService>();
    return time ? time->ComputedCurrentServerTimeRaw() : DateTime::UtcNow().ToUnixSeconds();
}

std::string CurrentSession() {
    const auto* users = CoreObjectManager::GetService<Services::UserService>();
    if (!users || !users->IsCurrentUserAuthenticated()) throw NotAuthenticated();
    return users->CurrentUser()->SessionID;
}

}  // namespace

SolvaneRequestManager::SolvaneRequestManager(const ConnectionConfig& config,
                                             std::shared_ptr<ARequestErrorHandler> handler)
    : ARequestManager(config.ServerURL, config.AppSecretBytes, config.ControlBytes, std::move(handler),
                      ResponseHandlerRegistry(CreateResponse, CreateResponse)),
      m_appKey(config.AppKey) {}

ARequestManager::Body SolvaneRequestManager::CreateRequestBody(Request& request, const std::string& nonce) {
    if (HasFlag(request.Flags, Request::Options::RequireAuth)) request.SetArgument(SESSION_HEADER, CurrentSession());
    if (HasFlag(request.Flags, SolvaneRequestOptions::NoVerification))
        return {.bytes = Json(request.RequestData).Dump()};

    request.SetArgument("app_version", GetAppVersion());
    request.SetArgument("nonce", nonce);
    request.SetArgument("sent_at", ServerTimeNow());
    std::string message = Json(request.RequestData).Dump();
    const Json envelope =
        Json::Object{{"msg", request.RequestData}, {"key", m_appKey}, {"hash", CreateRequestHash(message)}};
    return {.bytes = envelope.Dump(), .bytesToSign = std::move(message)};
}

HttpHeaders SolvaneRequestManager::ConstructRequestHeaders(const Request& request) const {
    HttpHeaders headers = ARequestManager::ConstructRequestHeaders(request);
    if (std::string languages = LanguageAcceptHeader(); !languages.empty()) {
        headers.emplace_back(LANGUAGE_ACCEPT_HEADER, std::move(languages));
    }
    return headers;
}

ARequestManager::Hasher SolvaneRequestManager::GetHasher(std::string_view secret, std::string_view constant) const {
    const std::string key = Crypto::ToHex(Transport::MixKey(secret, constant));
    return [key](std::string_view bytes) { return Crypto::HmacSha1(key, bytes); };
}

SolvaneRequestErrorHandler::SolvaneRequestErrorHandler(Handle<IErrorConsumer> forceUpgradeHandler) {
    m_errorResponseHandlers[EnumValue(Error::OldAppVersion)] = std::move(forceUpgradeHandler);
}

Task<ErrorResponses> SolvaneRequestErrorHandler::HandleRequestErrorsAsync(const Request& request,
                                                                          const AResponse& response) {
    // A refusal for the time gives the server's. Should taking it move the offset by no more than its rounding, the
    // clock was not what failed, and the refusal stands.
    constexpr std::int64_t RoundingSeconds = 2;
    const std::optional<ResponseStatus>& status = response.Status();
    auto* time = CoreObjectManager::GetService<Services::TimeService>();
    const Json& utc = response.ResponseData()["error"]["utc"];
    if (time && status && status->Is(Error::ClockOutOfStep) && utc.IsInteger() &&
        std::abs(time->AdoptServerTime(utc.AsLong())) > RoundingSeconds) {
        return Verdict(ErrorResponses::Retry);
    }
    return ARequestErrorHandler::HandleRequestErrorsAsync(request, response);
}

Task<ErrorResponses> SolvaneRequestErrorHandler::ShowNetworkErrorAsync(const Request&, const AResponse&) {
    return Verdict(ErrorResponses::Continue);
}

}  // namespace Ombrel::Solvane
