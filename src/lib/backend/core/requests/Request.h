#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/Enum.h"
#include "engine/base/Json.h"
#include "lib/backend/core/Transport.h"

namespace Ombrel::RequestManager {

/// One attempt on the wire: what was asked and how it ended.
struct WebRequest {
    bool IsConnectionError() const { return Response.result == HttpResponse::Result::ConnectionError; }

    std::string Method;
    std::string URL;
    HttpResponse Response;
};

/// One logical request, which keeps its sequence id and its arguments through all its attempts.
class Request : public Transport::AttemptTimes {
public:
    enum class Options {
        None = 0,
        RequireAuth = 1,
        /// Refused while another request to the same URL is in flight.
        OneAtATime = 2,
        /// Only carried: whether to retry is the error handler's verdict.
        AutoRetry = 4,
        ImplementationDefined1 = 8,
        ImplementationDefined2 = 16,
    };

    Request(std::string url, Options options, Json::Object arguments = {});

    void SetArgument(std::string key, Json value) { RequestData.Set(std::move(key), std::move(value)); }

    /// Sends one attempt into `LastAttempt`. True when it timed out or got no reply at all.
    Task<bool> BeginAsync(HttpRequest attempt);

    /// Relative to the server's URL.
    std::string URL;
    Options Flags;
    int SequenceId;
    Json::Object RequestData;
    /// The base time-out in seconds, in place of the request manager's.
    std::optional<float> Timeout;
    WebRequest LastAttempt;
};

VELMORA_FLAGS(Request::Options)

}  // namespace Ombrel::RequestManager
