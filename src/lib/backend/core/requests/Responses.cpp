/*
 * Turns a finished attempt into a response with a status. The registry picks a factory by content
 * type, and the new response parses the body, settles its status and logs the attempt. It does not
 * count as successful yet: the request manager first completes it, which for JSON also dispatches
 * its messages, or aborts it.
 */
#include "lib/backend/core/requests/Responses.h"

#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/requests/LogID.h"
#include "lib/backend/core/requests/MessageDispatcher.h"
#include "lib/backend/core/requests/Request.h"

namespace Ombrel::RequestManager {

void AResponse::HandleResponse(const WebRequest& webRequest, bool isTimedOut, float runTime) {
    m_isComplete = false;
    try {
        m_status = ProcessResponse(webRequest, isTimedOut);
    } catch (const std::exception& error) {
        // Such as memory running out on a reply that is deep or large beyond reason.
        m_responseData = nullptr;
        m_status = UnexplainedError(Format("The reply cannot be read: {0}", error.what()));
    }
    // Set last, for every outcome, because the statuses built above leave it at 0.
    m_status->HttpStatusCode = webRequest.Response.status;
    LogRequest(webRequest, runTime);
}

void AResponse::Abort() {
    m_isComplete = false;
    // Without a status the response can no longer count as successful, and its error code is gone
    // as well.
    m_status.reset();
}

bool AResponse::IsSuccessful() const {
    return m_isComplete && m_status && m_status->ErrorType == ResponseErrorType::NoError;
}

const Json& AResponse::SuccessData() const {
    // Static, so the reference stays valid after the return. Callers can look up keys without
    // testing for success first.
    static const Json nothing;
    return IsSuccessfulJson() ? m_responseData : nothing;
}

ResponseStatus AResponse::UnexplainedError(std::string description) const {
    return {std::move(description), ResponseErrorType::ResponseError, UnexplainedErrorCode()};
}

ResponseStatus AResponse::ProcessResponse(const WebRequest& webRequest, bool isTimedOut) {
    const HttpResponse& reply = webRequest.Response;
    if (isTimedOut) return {"SERVER_TIME_OUT", ResponseErrorType::Timeout};
    if (webRequest.IsConnectionError()) return {reply.error, ResponseErrorType::NetworkError};
    // The body is asked before the HTTP status, so a 404 whose JSON carries error code 7 reports
    // 7, while one with an empty body reports `HTTP status 404`. An error in the body also fails a
    // 200.
    if (const std::optional<ResponseStatus> error = ParseResponse(reply.body)) return *error;
    // Integer division keeps the hundreds: 204 gives 2 and passes, 304 gives 3 and fails.
    if (reply.status / 100 != 2) return UnexplainedError(Format("HTTP status {0}", reply.status));
    return {};
}

void AResponse::LogRequest(const WebRequest& webRequest, float runTime) const {
    const HttpResponse& reply = webRequest.Response;
    if (Log::CanLog(LogLevel::Info, LogID::SERVER_API)) {
        std::string line = Format("[Request] {0} {1} Status: {2} - Time: {3}", webRequest.Method, webRequest.URL,
                                  reply.status, runTime);
        // Raw bytes are left out, as there is no telling what they hold.
        if (m_responseData.IsObject()) line += Format("\n[Response] {0}", Transport::Redacted(m_responseData));
        Log::Info(LogID::SERVER_API, line);
    }
    // Stands outside the check above, so a lost connection is reported even when the info level is
    // off.
    if (webRequest.IsConnectionError()) {
        Log::Error(LogID::SERVER_API, "[Request][Error] {0} {1} Status: {2} - Time: {3} Error: {4}", webRequest.Method,
                   webRequest.URL, reply.status, runTime, reply.error);
    }
}

void JsonResponse::Complete() {
    // Keeps a second call from dispatching the same messages again.
    if (IsComplete()) return;
    // Handlers run before the response is marked complete. Success is not tested, so a JSON error
    // reply that the error handler lets continue is dispatched too.
    if (m_responseData.Size() > 0) MessageDispatcher::Instance().OnMessageReceived(m_responseData);
    AResponse::Complete();
}

std::optional<ResponseStatus> JsonResponse::ParseResponse(const std::string& body) {
    Json parsed = Json::Parse(body);
    // An empty body or an array is no error in itself, but nothing of it is stored; the HTTP
    // status then decides.
    if (body.empty() || parsed.IsArray()) return std::nullopt;
    if (!parsed.IsObject()) return UnexplainedError("The reply is not JSON");

    // Stored before the error is looked for, so the log shows error replies as well.
    m_responseData = std::move(parsed);
    const Json* error = std::as_const(m_responseData).Find("error");
    if (!error) return std::nullopt;
    const std::int64_t code = Solvane::Read<std::int64_t>(*error, ErrorCodeKey()).value_or(UnexplainedErrorCode());
    // A code that is missing, unreadable or too large for `int` becomes the unexplained one; with
    // 32 bits, 3000000000 does.
    return ResponseStatus{(*error)["message"].StringOr(), ResponseErrorType::ResponseError,
                          std::in_range<int>(code) ? static_cast<int>(code) : UnexplainedErrorCode()};
}

std::optional<ResponseStatus> DefaultResponse::ParseResponse(const std::string& body) {
    if (!body.empty()) m_responseData = body;
    // Raw bytes never report an error of their own, so only the HTTP status can fail such a reply.
    return std::nullopt;
}

ResponseHandlerRegistry::ResponseHandlerRegistry(CreateInstanceDelegate json, CreateInstanceDelegate fallback)
    : m_createFallbackHandler(std::move(fallback)) {
    RegisterResponseHandler(JsonMimeType, std::move(json));
}

void ResponseHandlerRegistry::RegisterResponseHandler(std::string_view mimeType, CreateInstanceDelegate create) {
    // `emplace` keeps the first factory, and the throw tells the caller that the second was not
    // taken.
    if (!m_responseHandlerFactories.emplace(mimeType, std::move(create)).second) {
        throw std::invalid_argument(Format("{0} already has a response handler", mimeType));
    }
}

Response ResponseHandlerRegistry::HandleResponse(const WebRequest& webRequest, bool isTimedOut, float runTime) const {
    // A reply without the header is looked up under an empty type, which leads to the fallback
    // unless a factory is registered for it.
    const auto factory = m_responseHandlerFactories.find(webRequest.Response.Header("Content-type").value_or(""));
    Response response = factory == m_responseHandlerFactories.end() ? m_createFallbackHandler() : factory->second();
    response->HandleResponse(webRequest, isTimedOut, runTime);
    return response;
}

}  // namespace Ombrel::RequestManager
