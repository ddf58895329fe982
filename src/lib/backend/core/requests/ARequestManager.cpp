/*
 * Carries a request from its arguments to a judged response. Each turn of the loop in
 * `SendRequestAsync` builds and signs a fresh web request, sends it through the `Request`, has the
 * registry turn the reply into a `Response`, and asks the error handler for a verdict. Only that
 * verdict ends the loop, as there is no limit on attempts here. The server URL and the secret are
 * read anew for each attempt, so a change through `UpdateServerConfig` also reaches requests that
 * are being retried.
 */
#include "lib/backend/core/requests/ARequestManager.h"

#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"
#include "lib/backend/core/requests/LogID.h"
#include "lib/core/platform/Parameters.h"

namespace Ombrel::RequestManager {

namespace {

constexpr const char* HEADER_HASH = "rhash";
constexpr const char* HEADER_NONCE = "nonce";
constexpr const char* SEQUENCE_ID = "sequence-id";
// Counted before hex coding, which doubles it: the header value has 64 characters.
constexpr std::size_t NonceBytes = 32;
// The back end's replies are records and short lists; a reply beyond this fails unread.
constexpr std::size_t MaxReplyBytes = 4 << 20;

}  // namespace

// Lists a request as in flight, however its send loop ends.
class ARequestManager::InflightScope {
public:
    // Keeps a bare pointer, so the request must stay in place while the scope lives;
    // `SendRequestAsync` passes its own parameter, which outlives the scope. `shared_from_this`
    // throws when no `shared_ptr` owns the manager.
    InflightScope(ARequestManager& manager, const Request& request)
        : m_manager(manager.shared_from_this()), m_request(&request) {
        m_manager->m_inflightRequests.push_back(m_request);
    }
    // A copy would take the entry off the list while the request is still in flight.
    InflightScope(const InflightScope&) = delete;
    ~InflightScope() { std::erase(m_manager->m_inflightRequests, m_request); }

private:
    std::shared_ptr<ARequestManager> m_manager;
    const Request* m_request;
};

ARequestManager::ARequestManager(std::string gameServerURL, std::string appSecret, std::string controlBytes,
                                 std::shared_ptr<ARequestErrorHandler> errorHandler,
                                 ResponseHandlerRegistry responseHandler)
    : m_gameServerURL(std::move(gameServerURL)),
      m_appSecret(std::move(appSecret)),
      m_controlBytes(std::move(controlBytes)),
      m_errorHandler(std::move(errorHandler)),
      m_responseHandler(std::move(responseHandler)) {}

void ARequestManager::UpdateServerConfig(std::string gameServerURL, std::optional<std::string> appSecret) {
    m_gameServerURL = std::move(gameServerURL);
    if (appSecret) m_appSecret = std::move(*appSecret);
}

Task<Response> ARequestManager::SendRequestAsync(HttpMethod method, Request request) {
    const auto hasSameURL = [&request](const Request* other) { return other->URL == request.URL; };
    // Must come before the request is listed, or it would find itself. The flag counts on the
    // newcomer alone: it is held back by any request to the same URL, flagged or not, whatever the
    // method and arguments.
    if (HasFlag(request.Flags, Request::Options::OneAtATime) && std::ranges::any_of(m_inflightRequests, hasSameURL)) {
        co_return nullptr;
    }

    const InflightScope inflight(*this, request);
    for (int attempt = 0;; ++attempt) {
        const int timeout =
            Transport::GrowingTimeout(request.Timeout.value_or(RequestTimeout), attempt, MAX_TIMEOUT_INCREASES);
        Log::Info(LogID::SERVER_API, "Attempt #{0} for {1} (Timeout: {2}s)", attempt + 1, request.URL, timeout);
        // Built inside the loop, so a retry gets a new nonce and hash but keeps its sequence id.
        const bool timedOut = co_await request.BeginAsync(CreateWebRequest(method, request, timeout));

        // Comes before the error handler, which reads the status set here.
        Response response = m_responseHandler.HandleResponse(request.LastAttempt, timedOut, request.RunTime());
        switch (co_await m_errorHandler->HandleRequestErrorsAsync(request, *response)) {
            // Goes round the `for` loop and drops this response without completing it, so its
            // messages are never dispatched. The `break`s below only leave the switch.
            case ErrorResponses::Retry: continue;
            case ErrorResponses::Continue: response->Complete(); break;
            case ErrorResponses::Fatal: response->Abort(); break;
        }
        co_return response;
    }
}

HttpRequest ARequestManager::CreateWebRequest(HttpMethod method, Request& request, int timeoutSeconds) {
    const std::string nonce = CreateRandomNonce(NonceBytes);
    const bool usesQuery = method == HttpMethod::GET || method == HttpMethod::DELETE || method == HttpMethod::HEAD;
    // The path and query are signed without the server's URL. An argument `a` with the text `b`
    // turns `/x` into `/x?a=b`, and the nonce follows it in the signed bytes only.
    const std::string target = request.URL + (usesQuery ? BuildQueryString(request.RequestData) : "");
    Body body = usesQuery ? Body{.bytesToSign = target + nonce} : CreateRequestBody(request, nonce);

    HttpHeaders headers = ConstructRequestHeaders(request);
    // Added here and not in `ConstructRequestHeaders`, so a back end that overrides that method
    // still sends both.
    headers.emplace_back(HEADER_NONCE, nonce);
    headers.emplace_back(HEADER_HASH, CreateRequestHash(body.bytesToSign));
    return {.method = EnumName(method),
            .url = m_gameServerURL + target,
            .headers = std::move(headers),
            .body = std::move(body.bytes),
            .timeoutSeconds = static_cast<float>(timeoutSeconds),
            .maxReplyBytes = MaxReplyBytes};
}

ARequestManager::Body ARequestManager::CreateRequestBody(Request& request, const std::string& nonce) {
    // Dumped once for both uses, so that the bytes signed are exactly the bytes sent, followed by
    // the nonce.
    const std::string text = Json(request.RequestData).Dump();
    return {.bytes = text, .bytesToSign = text + nonce};
}

HttpHeaders ARequestManager::ConstructRequestHeaders(const Request& request) const {
    const std::string version = Core::Parameters::AppVersion();
    return {{"content-type", std::string(JsonMimeType)},
            {"game-version", version.empty() ? "1.0" : version},
            {SEQUENCE_ID, std::to_string(request.SequenceId)}};
}

ARequestManager::Hasher ARequestManager::GetHasher(std::string_view secret, std::string_view constant) const {
    // Captures the mixed key and not the two views, so the hasher may outlive the strings they
    // point into.
    return
        [key = Transport::MixKey(secret, constant)](std::string_view bytes) { return Crypto::HmacSha256(key, bytes); };
}

std::string ARequestManager::CreateRequestHash(std::string_view bytes) const {
    return Crypto::ToHex(GetHasher(m_appSecret, m_controlBytes)(bytes));
}

std::string ARequestManager::BuildQueryString(const Json::Object& arguments) {
    std::string query;
    for (const auto& [key, value] : arguments) {
        // The first argument gets the question mark and later ones an ampersand; without arguments
        // the query stays empty and the URL bare.
        query += query.empty() ? '?' : '&';
        query += Strings::UrlEncode(key) + "=" + Strings::UrlEncode(Transport::QueryText(value));
    }
    return query;
}

std::string ARequestManager::CreateRandomNonce(std::size_t length) {
    std::string bytes;
    // Zero bytes are dropped and replaced by new draws: if 32 bytes hold one zero, 31 stay and one
    // more is drawn, until none is missing.
    while (bytes.size() < length) {
        bytes += Crypto::RandomBytes(length - bytes.size());
        std::erase(bytes, '\0');
    }
    return Crypto::ToHex(bytes);
}

}  // namespace Ombrel::RequestManager
