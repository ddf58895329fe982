#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    /// An http or https address. Its path and query are sent byte for byte, because signatures cover them.
    std::string url;
    HttpHeaders headers;
    std::string body;
    /// Seconds for the whole exchange, on the machine's clock unless `Http::CountTimeOutsOn` names another; 0 sets no
    /// limit.
    float timeoutSeconds = 0.0f;
    /// A longer reply ends the transfer with a connection error, and `tooLarge`.
    std::size_t maxReplyBytes = 512 << 20;
};

struct HttpResponse {
    enum class Result {
        InProgress,
        Success,
        /// No complete reply arrived: no route, a refused or untrusted peer, a time-out, an abort.
        ConnectionError,
        /// The server answered, with a status of 400 or above.
        ProtocolError,
    };

    /// The value of a header, whose name may be in any letter case.
    std::optional<std::string> Header(std::string_view name) const;

    Result result = Result::InProgress;
    /// 0 without a reply.
    int status = 0;
    bool timedOut = false;
    /// The reply went on past the request's `maxReplyBytes`, and was not read to its end.
    bool tooLarge = false;
    /// Empty on success.
    std::string error;
    HttpHeaders headers;
    std::string body;
};

/// A request in flight, or its outcome. It runs to its end whether or not anyone holds it.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;

    bool IsDone() const { return Response().result != HttpResponse::Result::InProgress; }
    virtual const HttpResponse& Response() const = 0;
    /// From 0 to 1, as far as the reply has declared its length.
    virtual float Progress() const = 0;
    /// Ends it, at the next poll, with a connection error.
    virtual void Abort() = 0;
};

/// The non-blocking HTTP(S) client. Peers are verified. A transfer ends, and its callback runs, only inside `Poll`,
/// never inside `Send`. Main thread only.
///
///     const auto transfer = Http::Send({.url = url, .timeoutSeconds = 10});
///     co_await WaitUntil([transfer] { return transfer->IsDone(); });
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static std::shared_ptr<HttpTransfer> Send(HttpRequest request, Callback onDone = {});

    /// Moves every transfer on. The engine calls it once a frame.
    static void Poll();
    /// Sleeps until a transfer has something to do, or for `seconds`. For loops whose clock outruns the network.
    static void WaitForActivity(float seconds);
    /// Carries the transfers on as their sockets allow until that time, without ending any, which only `Poll` does: the
    /// time that a frame leaves before the next brings a reply as far as the server allows, and the next frame's poll
    /// hands it over. Sleeps while no transfer has anything left to do. Whether none had, by then. With `untilAnEnd`
    /// it returns as soon as a transfer has ended, for a main loop whose next frame may then come at once to hand it
    /// over.
    static bool ExchangeUntil(std::chrono::steady_clock::time_point end, bool untilAnEnd = false);
    static int PendingCount();

    /// While offline, every transfer, running or new, ends with a connection error.
    static void SetOffline(bool offline);
    static bool IsOffline();

    /// Counts the time-outs of the transfers sent from now on in these seconds in place of the machine's, for a driver
    /// that plays the game on a clock of its own: a busy machine then slows the game and its time-outs alike, and a
    /// slow reply is never taken for a server that does not answer. An empty one gives the machine's clock back. The
    /// setting outlives `Statics::Reset`, as the driver outlives the game's restarts.
    static void CountTimeOutsOn(std::function<double()> seconds);
    /// Now, in the seconds that time-outs count: for measuring how long a transfer took against its time-out.
    static double TimeOutSeconds();
};
