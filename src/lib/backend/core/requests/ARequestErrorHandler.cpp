/*
 * Decides what follows an attempt: a lost connection goes to the derived class, a code with a
 * registered consumer goes to that consumer, and the rest continues unless an override says
 * otherwise.
 */
#include "lib/backend/core/requests/ARequestErrorHandler.h"

#include "lib/backend/core/requests/Request.h"
#include "lib/backend/core/requests/Responses.h"

namespace Ombrel::RequestManager {

Task<ErrorResponses> ARequestErrorHandler::HandleRequestErrorsAsync(const Request& request, const AResponse& response) {
    if (request.LastAttempt.IsConnectionError()) return ShowNetworkErrorAsync(request, response);

    // The response must already hold a status. A success has code 0, so a consumer registered
    // under 0 would be asked about successes too.
    const ResponseStatus& status = response.Status().value();
    const auto consumer = m_errorResponseHandlers.find(status.ResponseErrorCode);
    if (consumer != m_errorResponseHandlers.end() && consumer->second) {
        return consumer->second->ConsumeAsync(status.ResponseErrorCode);
    }
    return status.HttpStatusCode == 200 ? Verdict(ErrorResponses::Continue)
                                        : ShowUnhandledErrorAsync(request, response);
}

Task<ErrorResponses> ARequestErrorHandler::ShowUnhandledErrorAsync(const Request&, const AResponse&) {
    return Verdict(ErrorResponses::Continue);
}

Task<ErrorResponses> ARequestErrorHandler::Verdict(ErrorResponses verdict) {
    co_return verdict;
}

}  // namespace Ombrel::RequestManager
