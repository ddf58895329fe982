#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/backend/core/requests/ARequestErrorHandler.h"
#include "lib/backend/core/requests/Request.h"
#include "lib/backend/core/requests/Responses.h"

namespace Ombrel::RequestManager {

/// Signs, sends and retries the requests to one back end, which derives from it to shape bodies, headers and the key.
/// Hold it in a `shared_ptr`: a request in flight keeps it alive.
class ARequestManager : public std::enable_shared_from_this<ARequestManager> {
public:
    enum class HttpMethod { GET, POST, PUT, PATCH, CREATE, DELETE, HEAD };

    static constexpr int MAX_TIMEOUT_INCREASES = 10;

    /// The signing key is mixed from `appSecret` and `controlBytes`.
    ARequestManager(std::string gameServerURL, std::string appSecret, std::string controlBytes,
                    std::shared_ptr<ARequestErrorHandler> errorHandler, ResponseHandlerRegistry responseHandler = {});
    virtual ~ARequestManager() = default;

    /// Without a secret, the key stays as it is.
    void UpdateServerConfig(std::string gameServerURL, std::optional<std::string> appSecret = std::nullopt);

    /// Yields null only for a `OneAtATime` request that was held back.
    Task<Response> SendRequestAsync(HttpMethod method, Request request);
    Task<Response> PostAsync(Request request) { return SendRequestAsync(HttpMethod::POST, std::move(request)); }

    /// One attempt, with a new nonce and its signature.
    HttpRequest CreateWebRequest(HttpMethod method, Request& request, int timeoutSeconds);

    /// Seconds allowed to a first attempt.
    float RequestTimeout = 1;

protected:
    /// Gives the raw keyed hash of its argument.
    using Hasher = std::function<std::string(std::string_view)>;

    struct Body {
        std::string bytes;
        std::string bytesToSign;
    };

    virtual Body CreateRequestBody(Request& request, const std::string& nonce);
    virtual HttpHeaders ConstructRequestHeaders(const Request& request) const;
    virtual Hasher GetHasher(std::string_view secret, std::string_view constant) const;

    std::string CreateRequestHash(std::string_view bytes) const;

private:
    class InflightScope;

    static std::string BuildQueryString(const Json::Object& arguments);
    static std::string CreateRandomNonce(std::size_t length);

    std::string m_gameServerURL;
    std::string m_appSecret;
    std::string m_controlBytes;
    std::shared_ptr<ARequestErrorHandler> m_errorHandler;
    ResponseHandlerRegistry m_responseHandler;
    std::vector<const Request*> m_inflightRequests;
};

VELMORA_ENUM(ARequestManager::HttpMethod, GET, POST, PUT, PATCH, CREATE, DELETE, HEAD)

}  // namespace Ombrel::RequestManager
