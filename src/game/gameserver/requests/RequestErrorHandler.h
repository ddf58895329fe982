#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "game/gameserver/requests/Error.h"
#include "game/gameserver/requests/RetryPopupParams.h"

namespace VOSK::Online {

class IErrorPopups;
class Request;

/// The verdict on an attempt: complete the request with the reply it has, send it again, or abandon it for good.
enum class ErrorResponses { Continue, Retry, Fatal };

/// Judges each attempt, and tells the player what they need to know.
///
/// - No reply: the maintenance or the connection popup, then `Retry`, as often as the player likes; or `Continue`, when
///   the player gives the call up on the connection popup, and the call fails as after any other error.
/// - An expired session: a re-login that the player does not see, then `Retry`.
/// - Too little photo energy: the refill popup, and `Continue`.
/// - A conversation's errors: nothing, and `Continue`.
/// - Any other code, or an HTTP error: the retry popup, only to acknowledge, then `Continue`.
class RequestErrorHandler : public std::enable_shared_from_this<RequestErrorHandler> {
public:
    /// Deals with one error code, wherever it turns up.
    using ErrorConsumer = std::function<Task<ErrorResponses>(std::shared_ptr<Request>)>;

    RequestErrorHandler();

    /// Raised once a request that found the session gone has logged in again, before it is sent once more.
    static Event<>& OnLoggedInAgain();

    /// Throws when the code already has a consumer.
    void RegisterErrorConsumer(Error error, ErrorConsumer consumer);
    void SetPopups(std::shared_ptr<IErrorPopups> popups) { m_popups = std::move(popups); }

    Task<ErrorResponses> HandleRequestErrors(std::shared_ptr<Request> request, bool didTimeOut);
    /// Asks the back end whether this is maintenance, and shows the popup that fits. Always ends in `Retry`: the
    /// callers, the logins, cannot do without their reply, so their popup offers no way to give up.
    Task<ErrorResponses> ExternalShowNetworkError();
    /// Says that the stored login belongs to no account. True when the player would rather start anew than try again.
    Task<bool> OfferNewAccount();
    /// The retry popup for a code. `Retry` only when it offers that and the player chooses it.
    Task<ErrorResponses> ShowRetryPopup(Error error, int httpStatus, bool canRetry);

    /// With the status of a reply that failed without a code.
    Event<int> OnHTTPError;

private:
    /// `Continue` only when the caller can give the call up and the player has.
    Task<ErrorResponses> ShowNetworkError(bool canGiveUp);
    Task<ErrorResponses> ReLogIn(std::shared_ptr<Request> request);
    Task<ErrorResponses> OfferPhotoEnergy();

    std::map<Error, ErrorConsumer> m_errorResponseHandlers;
    std::shared_ptr<IErrorPopups> m_popups;
    /// One for every call that waits on the connection popup, which they share, so that one answer serves them all.
    std::shared_ptr<RetryPopupParams> m_connectionAnswer;
};

}  // namespace VOSK::Online
