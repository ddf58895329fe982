#pragma once

#include <functional>
#include <optional>

#include "engine/async/Task.h"
#include "engine/base/Enum.h"
#include "engine/base/Json.h"
#include "game/gameserver/requests/RequestStatus.h"
#include "lib/backend/core/Transport.h"

namespace VOSK::Online {

/// One call to the game server. It keeps its sequence id through all its attempts, which is how the server knows not to
/// carry it out twice; everything about the reply is that of the latest attempt.
class Request : public Ombrel::Transport::AttemptTimes {
public:
    enum class Type { GET, POST, PATCH, DELETE };
    enum class Options {
        None = 0,
        /// Carries the back end's session.
        RequireSolvaneUser = 1,
        /// Shares the operation of a request to the same URL that is already in flight.
        OneAtAtime = 2,
    };

    Request(std::string url, Type type, Options options = Options::RequireSolvaneUser, Json::Object arguments = {});

    void SetArgument(std::string key, Json value) { RequestData.Set(std::move(key), std::move(value)); }
    /// May be set just after sending: no request completes within the call that sends it.
    void SetCompleteCallback(std::function<void(const Request&)> callback) { m_callback = std::move(callback); }

    /// Starts one attempt.
    Task<HttpResponse> Begin(HttpRequest transfer);
    /// Turns an attempt's outcome into a status and data.
    void OnRequestReturned(HttpResponse transfer, bool isTimedOut);
    /// Dispatches the reply's state messages, even beside an error, and then calls back. Only the first call counts.
    void Complete();
    void Abort() { m_transfer = {}; }

    bool IsComplete() const { return m_isComplete; }
    bool IsSuccessful() const;
    /// None before the first attempt has returned.
    const std::optional<RequestStatus>& Status() const { return m_status; }
    /// An object, or null.
    const Json& ResponseData() const { return m_responseData; }
    /// The data of a successful reply, and null otherwise.
    const Json& SuccessData() const;
    /// Only a binary reply has these.
    const std::optional<std::string>& ResponseBytes() const { return m_responseBytes; }
    const HttpResponse& Transfer() const { return m_transfer; }
    /// No reply came, or only part of one: the same request may well get the whole reply.
    bool HadTransportFailure() const {
        return m_transfer.result == HttpResponse::Result::ConnectionError && !m_transfer.tooLarge;
    }
    /// A reply came that cannot be read or used: too large, empty, not JSON or with state that the game cannot take.
    /// Nothing of it is applied, and the request completes as failed.
    bool IsUnreadable() const { return m_isUnreadable; }
    std::string ToString() const;

    /// Below the server's base URL, without the query.
    const std::string URL;
    const Type RequestType;
    const Options Flags;
    const int RequestSequenceID;
    Json::Object RequestData;
    /// Whether the last attempt led to a re-login, so that another would not help.
    bool FollowsReLogin = false;

private:
    RequestStatus ProcessResponse(bool isTimedOut);
    RequestStatus Unreadable(std::string description);
    std::optional<RequestStatus> ParseJsonResponse();
    void LogRequest() const;

    std::function<void(const Request&)> m_callback;
    std::string m_fullURL;
    HttpResponse m_transfer;
    std::optional<RequestStatus> m_status;
    Json m_responseData;
    std::optional<std::string> m_responseBytes;
    bool m_isComplete = false;
    bool m_isUnreadable = false;
};

VELMORA_ENUM(Request::Type, GET, POST, PATCH, DELETE)
VELMORA_FLAGS(Request::Options)

}  // namespace VOSK::Online
