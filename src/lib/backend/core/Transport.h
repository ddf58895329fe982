#pragma once

#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/base/Json.h"
#include "engine/net/Http.h"

/// What the back end's client and the game server's have in common beneath their different rules: getting bytes to a
/// server safely, the makings of a signature, and keeping secrets out of the log.
namespace Ombrel::Transport {

/// True for HTTPS, and for plain HTTP to this machine.
bool IsSafeAddress(std::string_view url);

/// Never completes within the call. An unsafe address ends as a connection error, with nothing sent.
Task<HttpResponse> Send(HttpRequest request);

/// The secret XOR the constant, as long as the secret and zero beyond the constant's length.
std::string MixKey(std::string_view secret, std::string_view constant);

/// An argument as a query spells it: "True" and "False" for flags, nothing for null.
std::string QueryText(const Json& value);

/// Compact JSON for the log, without tokens, session ids or save snapshots, and cut short when it is long.
std::string Redacted(const Json& value);

/// When one attempt of a request began and ended, in the seconds that its time-out counts (`Http::TimeOutSeconds`).
struct AttemptTimes {
    static constexpr float NotYet = std::numeric_limits<float>::lowest();

    /// The attempt's duration, or its age while it runs.
    float RunTime() const;

    float StartTime = NotYet;
    float EndTime = NotYet;
};

/// Whole seconds allowed to an attempt (the first is 0): half the base more each time, up to `maxIncreases` times.
int GrowingTimeout(float baseSeconds, int attempt, int maxIncreases);

}  // namespace Ombrel::Transport
