#pragma once

#include <map>

#include "engine/async/Task.h"
#include "engine/base/Handle.h"

namespace Ombrel::RequestManager {

class AResponse;
class Request;

/// The verdict on an attempt: hand its response over, send the request again, or abort the response.
enum class ErrorResponses { Continue, Retry, Fatal };

/// Deals with one of a back end's error codes, wherever it turns up.
class IErrorConsumer {
public:
    virtual ~IErrorConsumer() = default;
    virtual Task<ErrorResponses> ConsumeAsync(int errorCode) = 0;
};

/// Judges each attempt. A back end derives from it, registers its consumers and says what a lost connection means.
class ARequestErrorHandler {
public:
    virtual ~ARequestErrorHandler() = default;

    virtual Task<ErrorResponses> HandleRequestErrorsAsync(const Request& request, const AResponse& response);

protected:
    virtual Task<ErrorResponses> ShowNetworkErrorAsync(const Request& request, const AResponse& response) = 0;
    /// For an HTTP error whose code has no consumer.
    virtual Task<ErrorResponses> ShowUnhandledErrorAsync(const Request& request, const AResponse& response);

    /// A verdict that needs no waiting.
    static Task<ErrorResponses> Verdict(ErrorResponses verdict);

    std::map<int, Handle<IErrorConsumer>> m_errorResponseHandlers;
};

}  // namespace Ombrel::RequestManager
