#include "game/gameserver/requests/Request.h"

#include "engine/base/Statics.h"
#include "engine/net/Http.h"
#include "game/app/LogID.h"
#include "game/gameserver/MessageDispatcher.h"

namespace VOSK::Online {

namespace {

Resettable<int> s_lastSequenceID;

}  // namespace

Request::Request(std::string url, Type type, Options options, Json::Object arguments)
    : URL(std::move(url)),
      RequestType(type),
      Flags(options),
      RequestSequenceID(++*s_lastSequenceID),
      RequestData(std::move(arguments)) {}

Task<HttpResponse> Request::Begin(HttpRequest transfer) {
    // Without the query, which may carry a login token: this is what the log shows.
    m_fullURL = transfer.url.substr(0, transfer.url.find('?'));
    // On the clock that its time-out counts, so that a reply is late only by that clock.
    StartTime = static_cast<float>(Http::TimeOutSeconds());
    EndTime = NotYet;
    return Ombrel::Transport::Send(std::move(transfer));
}

void Request::OnRequestReturned(HttpResponse transfer, bool isTimedOut) {
    m_transfer = std::move(transfer);
    m_responseData = nullptr;
    m_responseBytes.reset();
    m_isUnreadable = false;
    try {
        m_status = ProcessResponse(isTimedOut);
    } catch (const std::exception& error) {
        // Such as memory running out on a reply that is deep or large beyond reason.
        m_status = Unreadable(Format("The reply cannot be read: {0}", error.what()));
    }
    EndTime = static_cast<float>(Http::TimeOutSeconds());
    LogRequest();
}

void Request::Complete() {
    if (m_isComplete) return;
    MessageDispatcher::Instance()->OnMessageReceived(m_responseData);
    m_isComplete = true;
    if (m_callback) m_callback(*this);
}

bool Request::IsSuccessful() const {
    return m_isComplete && m_status && m_status->Error == Error::None && m_status->HttpStatusCode == 200;
}

const Json& Request::SuccessData() const {
    static const Json nothing;
    return IsSuccessful() ? m_responseData : nothing;
}

std::string Request::ToString() const {
    return Format(
        "[Request: URL={0}, Status={1}, IsComplete={2}, IsSuccessful={3}, StartTime={4}, EndTime={5}, RunTime={6}]",
        URL, m_status, m_isComplete, IsSuccessful(), StartTime, EndTime, RunTime());
}

RequestStatus Request::Unreadable(std::string description) {
    m_responseData = nullptr;
    m_responseBytes.reset();
    m_isUnreadable = true;
    return {Error::Unknown, std::move(description)};
}

RequestStatus Request::ProcessResponse(bool isTimedOut) {
    if (isTimedOut) return {Error::TimeOut, "SERVER_TIME_OUT"};
    // Asking again would only bring the same again.
    if (m_transfer.tooLarge) return Unreadable(m_transfer.error);
    if (HadTransportFailure()) return {Error::Unknown, m_transfer.error};

    if (m_transfer.Header("Content-Type") == "application/octet-stream") {
        m_responseBytes = m_transfer.body;
    } else if (const std::optional<RequestStatus> error = ParseJsonResponse()) {
        return *error;
    }
    return {.HttpStatusCode = m_transfer.status};
}

std::optional<RequestStatus> Request::ParseJsonResponse() {
    // An HTTP error's body is left to the HTTP error's own popup.
    if (m_transfer.status >= 400) {
        if (Json parsed = Json::Parse(m_transfer.body); parsed.IsObject()) m_responseData = std::move(parsed);
        return m_responseData.Contains("error") ? std::optional(RequestStatus::FromReply(m_responseData))
                                                : std::nullopt;
    }
    // The server always says something, so an empty reply is one that was lost on the way.
    if (m_transfer.body.empty()) return Unreadable("The reply is empty");
    Json parsed = Json::Parse(m_transfer.body);
    if (parsed.IsArray()) return std::nullopt;
    // Such as a hotel network's sign-in page.
    if (!parsed.IsObject()) return Unreadable("The reply is not JSON");
    if (const auto misshapen = MessageDispatcher::Instance()->FindMisshapenMessage(parsed)) {
        return Unreadable(Format("The reply's \"{0}\" is not what the game expects", *misshapen));
    }
    m_responseData = std::move(parsed);
    if (m_responseData.Contains("error")) return RequestStatus::FromReply(m_responseData);
    return std::nullopt;
}

void Request::LogRequest() const {
    const std::string method = EnumName(RequestType);
    if (Log::CanLog(LogLevel::Info, LogID::SERVER_API)) {
        std::string line =
            Format("[Request] {0} {1} Status: {2} - Time: {3}", method, m_fullURL, m_status->HttpStatusCode, RunTime());
        if (m_responseData.IsObject()) line += Format("\n[Response] {0}", Ombrel::Transport::Redacted(m_responseData));
        Log::Info(LogID::SERVER_API, line);
    }
    if (HadTransportFailure()) {
        Log::Error(LogID::SERVER_API, "[Request][Error] {0} {1} Status: {2} - Time: {3} Error: {4}", method, m_fullURL,
                   m_status->HttpStatusCode, RunTime(), m_transfer.error);
    } else if (m_isUnreadable) {
        Log::Warning(LogID::SERVER_API, "[Request] {0} {1} - Time: {2} Unreadable: {3}", method, m_fullURL, RunTime(),
                     m_status->Description);
    }
}

}  // namespace VOSK::Online
