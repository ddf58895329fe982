/*
 * Numbers each new request from one shared counter and runs its attempts, keeping the times and
 * outcome of the latest one.
 */
#include "lib/backend/core/requests/Request.h"

#include "engine/base/Statics.h"

namespace Ombrel::RequestManager {

namespace {

Resettable<int> s_lastSequence;

}  // namespace

// Only this constructor takes a number; a copied or moved request keeps the one it has.
Request::Request(std::string url, Options options, Json::Object arguments)
    : URL(std::move(url)), Flags(options), SequenceId(++*s_lastSequence), RequestData(std::move(arguments)) {}

Task<bool> Request::BeginAsync(HttpRequest attempt) {
    StartTime = static_cast<float>(Http::TimeOutSeconds());
    // Copied before the move below gives `attempt` away.
    LastAttempt = {.Method = attempt.method, .URL = attempt.url};
    LastAttempt.Response = co_await Transport::Send(std::move(attempt));
    EndTime = static_cast<float>(Http::TimeOutSeconds());
    co_return LastAttempt.Response.timedOut || LastAttempt.Response.status == 0;
}

}  // namespace Ombrel::RequestManager
