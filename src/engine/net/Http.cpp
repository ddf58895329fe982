/*
 * Runs HTTP requests side by side on one curl multi handle without blocking the caller. Send
 * starts a transfer and puts it in the client's list, which keeps it alive. Curl's results,
 * time-outs, aborts and going offline merely record an outcome on the transfer. Poll then takes
 * the ended transfers off the list, detaches them from curl, and publishes their results and
 * callbacks. ExchangeUntil and WaitForActivity fill the time between polls and publish nothing.
 */
#include "engine/net/Http.h"

#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"

#include <curl/curl.h>
#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using Result = HttpResponse::Result;

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

constexpr long MostRedirects = 8;
constexpr auto OfflineError = "Cannot connect to destination host";
constexpr auto TimeOutError = "Request timeout";

/// Set and cleared by its owner, not by the statics' reset: see `Http::CountTimeOutsOn`.
std::function<double()> s_timeOutClock;

// The explicit length of 3 makes the zero byte part of the search set. It matters because curl
// takes these strings as C strings, which end at a zero.
bool BreaksALine(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Keeps two results: `m_outcome` is set as soon as the end is known, while `m_response.result`
// stays InProgress until Publish, so IsDone changes during a poll and not in the middle of a
// frame. Curl holds raw pointers to this object and to its request's body, so it must stay at one
// address until Release.
class CurlTransfer final : public HttpTransfer {
public:
    CurlTransfer(HttpRequest request, Http::Callback onDone)
        : m_request(std::move(request)), m_onDone(std::move(onDone)) {}

    const HttpResponse& Response() const override { return m_response; }
    void Abort() override { Fail("Request aborted"); }

    // With 250 of 1000 declared bytes received this gives 0.25. Curl reports an undeclared length
    // as -1, which gives 0, as does a transfer that has no curl handle.
    float Progress() const override {
        if (IsDone()) return 1.0f;
        curl_off_t length = 0;
        if (m_easy) curl_easy_getinfo(m_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return length > 0 ? std::min(static_cast<float>(m_response.body.size()) / static_cast<float>(length), 1.0f)
                          : 0.0f;
    }

    void Start(CURLM* multi) {
        const auto breaksALine = [](const auto& header) { return BreaksALine(header.first + header.second); };
        // Checked before a curl handle exists. The failure is only recorded here, and the next
        // poll delivers it like any other.
        if (BreaksALine(m_request.method + m_request.url) || std::ranges::any_of(m_request.headers, breaksALine)) {
            Fail("The request's address or headers hold a line break");
            return;
        }
        m_easy.reset(curl_easy_init());
        SetUpConnection();
        SetUpMessage();
        curl_multi_add_handle(multi, m_easy.get());
    }

    /// The first outcome stands.
    void Fail(std::string error) {
        if (HasOutcome()) return;
        m_outcome = Result::ConnectionError;
        m_response.error = std::move(error);
    }

    /// On a clock of the driver's, the time-out is this transfer's own; on the machine's, curl keeps it.
    void EndIfLate(double now) {
        // A transfer sent at second 5 with a limit of 10 ends at the first poll that reads 15 or
        // more. No deadline is set when curl does the timing or the request has no limit.
        if (HasOutcome() || !m_deadline || now < *m_deadline) return;
        m_response.timedOut = true;
        Fail(TimeOutError);
    }

    void Finish(CURLcode code) {
        if (HasOutcome()) return;
        if (code != CURLE_OK) {
            // ReceiveBody stops an oversized reply by refusing its data, which curl reports as a
            // plain write error, so `tooLarge` is what selects the fitting message.
            m_response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            Fail(m_response.timedOut   ? TimeOutError
                 : m_response.tooLarge ? "The reply is too large"
                                       : curl_easy_strerror(code));
            return;
        }
        long status = 0;
        curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        m_response.status = static_cast<int>(status);
        // A redirect that was not followed, such as a 302, counts as a success; the caller has to
        // look at the status.
        m_outcome = status >= 400 ? Result::ProtocolError : Result::Success;
        if (m_outcome == Result::ProtocolError) m_response.error = m_statusLine;
    }

    bool HasOutcome() const { return m_outcome != Result::InProgress; }

    void Release(CURLM* multi) {
        // Curl wants an easy handle taken out of its multi handle before it is cleaned up.
        if (m_easy) curl_multi_remove_handle(multi, m_easy.get());
        m_easy.reset();
    }

    /// Makes the outcome visible, and tells the sender.
    void Publish() {
        m_response.result = m_outcome;
        if (m_outcome == Result::ConnectionError) m_response.body.clear();
        try {
            // Emptying `m_onDone` first makes the callback run once and frees its captures
            // afterwards, even if they hold this transfer. An exception stops here so that the
            // other ended transfers are still published.
            if (const auto onDone = std::exchange(m_onDone, nullptr)) onDone(m_response);
        } catch (...) {
            Console::Exception("an HTTP callback");
        }
    }

private:
    // curl_easy_setopt is variadic and converts nothing, so a number must already have the type
    // that the option expects: 1L, not 1.
    void Set(CURLoption option, auto value) { curl_easy_setopt(m_easy.get(), option, value); }

    void SetUpConnection() {
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_URL, m_request.url.c_str());
        // Without this, curl would shorten a path such as /a/../b to /b before sending it.
        Set(CURLOPT_PATH_AS_IS, 1L);
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        Set(CURLOPT_NOSIGNAL, 1L);
        if (s_timeOutClock) {
            if (m_request.timeoutSeconds > 0) m_deadline = s_timeOutClock() + m_request.timeoutSeconds;
        } else {
            // Rounded up, because a limit below one millisecond would otherwise become 0, which
            // curl reads as no limit.
            Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(m_request.timeoutSeconds * 1000.0f)));
        }
        // Our own headers carry sessions and signatures, which must not follow a redirect to another host.
        Set(CURLOPT_FOLLOWLOCATION, m_request.headers.empty() && m_request.method == "GET" ? 1L : 0L);
        Set(CURLOPT_MAXREDIRS, MostRedirects);
        // A request that began on https may not be redirected down to plain http.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, m_request.url.starts_with("https:") ? "https" : "http,https");
        Set(CURLOPT_WRITEFUNCTION, &ReceiveBody);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &ReceiveHeader);
        Set(CURLOPT_HEADERDATA, this);
    }

    void SetUpMessage() {
        Set(CURLOPT_CUSTOMREQUEST, m_request.method.c_str());
        if (m_request.method == "HEAD") {
            // Changing the method's name alone would leave curl waiting for a body that a HEAD
            // reply never has.
            Set(CURLOPT_NOBODY, 1L);
        } else if (m_request.method != "GET" || !m_request.body.empty()) {
            // The size is given because the body may contain zero bytes. An empty POST also comes
            // this way and declares a length of 0. Curl does not copy the data, so
            // `m_request.body` must not change while the transfer runs.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
            Set(CURLOPT_POSTFIELDS, m_request.body.data());
        }
        // In curl's notation "Name:" drops a header that it would add itself, and "Name;" sends an empty one.
        AddHeader("Expect:");
        // Curl would otherwise label the body as a web form. A content type among the request's
        // own headers is still sent.
        AddHeader("Content-Type:");
        for (const auto& [name, value] : m_request.headers) AddHeader(value.empty() ? name + ";" : name + ": " + value);
        Set(CURLOPT_HTTPHEADER, m_headerLines.get());
    }

    void AddHeader(const std::string& line) {
        // The append returns the head of the same list, so ownership is released first; otherwise
        // the reset would free the list it had just extended.
        m_headerLines.reset(curl_slist_append(m_headerLines.release(), line.c_str()));
    }

    static std::size_t ReceiveBody(char* data, std::size_t, std::size_t size, void* transfer) {
        auto& self = *static_cast<CurlTransfer*>(transfer);
        // A reply of exactly `maxReplyBytes` still passes. Returning 0 for a larger one makes curl
        // end the transfer.
        if (self.m_response.body.size() + size > self.m_request.maxReplyBytes) {
            self.m_response.tooLarge = true;
            return 0;
        }
        self.m_response.body.append(data, size);
        return size;
    }

    static std::size_t ReceiveHeader(char* data, std::size_t, std::size_t size, void* transfer) {
        auto& self = *static_cast<CurlTransfer*>(transfer);
        const auto line = Strings::Trim({data, size});
        // Each reply in a chain of redirects opens with a status line, so clearing here leaves the
        // headers of the last one.
        if (line.starts_with("HTTP/")) {
            self.m_statusLine = line;
            self.m_response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            self.m_response.headers.emplace_back(line.substr(0, colon), Strings::Trim(line.substr(colon + 1)));
        }
        return size;
    }

    HttpRequest m_request;
    Http::Callback m_onDone;
    HttpResponse m_response;
    Result m_outcome = Result::InProgress;
    /// When the time-out ends it, on the clock that `Http::CountTimeOutsOn` named.
    std::optional<double> m_deadline;
    std::string m_statusLine;
    Owned<curl_slist, curl_slist_free_all> m_headerLines;
    // Declared last so that it is destroyed first, while the header list and the body it points to
    // still exist.
    Owned<CURL, curl_easy_cleanup> m_easy;
};

struct Client {
    // A caller may hold a transfer for longer than the client lives, so the handles are detached
    // before `multi` is cleaned up.
    ~Client() {
        for (const auto& transfer : transfers) transfer->Release(multi.get());
    }

    CURLM* Multi() {
        // Runs once per process and before any other curl call, whereas the multi handle is made
        // anew for each client.
        [[maybe_unused]] static const auto initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (!multi) multi.reset(curl_multi_init());
        return multi.get();
    }

    void Exchange() {
        int remaining = 0;
        curl_multi_perform(Multi(), &remaining);
        while (const auto* message = curl_multi_info_read(Multi(), &remaining)) {
            CurlTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Finish just records the outcome. Detaching the handle here would invalidate
            // `message`, so that is left to Poll.
            transfer->Finish(message->data.result);
        }
    }

    Owned<CURLM, curl_multi_cleanup> multi;
    std::vector<std::shared_ptr<CurlTransfer>> transfers;
    bool offline = false;
};

Resettable<Client> s_client;

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    // The first match wins when a header is repeated.
    for (const auto& [key, value] : headers) {
        if (Strings::EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

std::shared_ptr<HttpTransfer> Http::Send(HttpRequest request, Callback onDone) {
    const auto transfer = std::make_shared<CurlTransfer>(std::move(request), std::move(onDone));
    if (s_client->offline) {
        transfer->Fail(OfflineError);
    } else {
        transfer->Start(s_client->Multi());
    }
    s_client->transfers.push_back(transfer);
    return transfer;
}

void Http::Poll() {
    auto& client = *s_client;
    if (client.transfers.empty()) return;
    if (!client.offline) client.Exchange();
    if (s_timeOutClock) {
        const double now = s_timeOutClock();
        // Comes after the exchange, so a reply completed in this very poll counts even if its
        // deadline has passed.
        for (const auto& transfer : client.transfers) transfer->EndIfLate(now);
    }

    // Callbacks may send, so the ended transfers leave the list before the first one runs.
    std::vector<std::shared_ptr<CurlTransfer>> ended;
    std::ranges::copy_if(client.transfers, std::back_inserter(ended), &CurlTransfer::HasOutcome);
    std::erase_if(client.transfers, std::mem_fn(&CurlTransfer::HasOutcome));
    for (const auto& transfer : ended) transfer->Release(client.Multi());
    // `ended` keeps the transfers alive while their callbacks run, and the client's list is no
    // longer being walked, so a callback may change it.
    for (const auto& transfer : ended) transfer->Publish();
}

void Http::WaitForActivity(float seconds) {
    const auto& transfers = s_client->transfers;
    if (transfers.empty() || std::ranges::any_of(transfers, &CurlTransfer::HasOutcome)) return;
    curl_multi_poll(s_client->Multi(), nullptr, 0, static_cast<int>(std::ceil(seconds * 1000.0f)), nullptr);
}

// If the last transfer finishes 4 ms into a 10 ms wait, this sleeps the other 6 and returns true;
// with `untilAnEnd` it returns at 4 ms. An empty list or being offline counts as nothing under
// way, so it sleeps to the end and returns true. The result is fixed before that sleep.
bool Http::ExchangeUntil(std::chrono::steady_clock::time_point end, bool untilAnEnd) {
    using Clock = std::chrono::steady_clock;
    auto& client = *s_client;
    const auto isUnderWay = [&] {
        return !client.offline && !std::ranges::all_of(client.transfers, &CurlTransfer::HasOutcome);
    };
    const auto hasEnded = [&] {
        return untilAnEnd && std::ranges::any_of(client.transfers, &CurlTransfer::HasOutcome);
    };
    for (auto now = Clock::now(); now < end && isUnderWay() && !hasEnded(); now = Clock::now()) {
        // Returns at once while curl has work of its own, such as a connection to open.
        curl_multi_poll(client.Multi(), nullptr, 0,
                        static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - now).count()), nullptr);
        client.Exchange();
    }
    const bool carried = !isUnderWay();
    if (!hasEnded()) std::this_thread::sleep_until(end);
    return carried;
}

// Transfers that have an outcome still count until a poll hands them over.
int Http::PendingCount() {
    return static_cast<int>(s_client->transfers.size());
}

void Http::SetOffline(bool offline) {
    s_client->offline = offline;
    if (!offline) return;
    // Going online again does not revive these, since the first outcome stands.
    for (const auto& transfer : s_client->transfers) transfer->Fail(OfflineError);
}

bool Http::IsOffline() {
    return s_client->offline;
}

void Http::CountTimeOutsOn(std::function<double()> seconds) {
    s_timeOutClock = std::move(seconds);
}

double Http::TimeOutSeconds() {
    return s_timeOutClock ? s_timeOutClock() : Clock::RealSeconds();
}
