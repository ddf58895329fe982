/*
 * Turns the outcome of a request's attempt into a verdict on whether to complete it or send it
 * again. HandleRequestErrors first sorts out attempts that got no reply, then looks the error code
 * up in a map of consumers that the constructor fills, and leaves what remains to the retry popup.
 * Popups answer through the params they are given: the caller keeps the object and reads the
 * player's choice after the awaited Show. Connection popups share one such object, while the other
 * awaited popups each get a fresh one. An expired session is dealt with by a re-login, with a mark
 * left on the request.
 */
#include "game/gameserver/requests/RequestErrorHandler.h"

#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/params/RefillEnergyParams.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/requests/IErrorPopups.h"
#include "game/gameserver/requests/Request.h"
#include "game/gameserver/requests/RetryPopupParams.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/backend/core/requests/ARequestManager.h"

namespace VOSK::Online {

namespace {

// Belongs to the file and not to a handler, so that listeners can subscribe without having an
// instance.
Resettable<Event<>> s_loggedInAgain;

using enum Error;
using enum IErrorPopups::WhenOpen;

constexpr float MaintenanceCheckSeconds = 2;

// Any code without a consumer gets the same popup, but also a warning: nobody expected it.
constexpr std::array ExpectedRefusals = {InvalidUserID,
                                         InternalError,
                                         BadRequest,
                                         BreedingNotFinished,
                                         MotherIsWrongSex,
                                         FatherIsWrongSex,
                                         AlreadyBreeding,
                                         MotherIsAtLocation,
                                         FatherIsAtLocation,
                                         AtPopulationLimit,
                                         StallNotBreeding,
                                         InvalidBreedingModifier,
                                         CatIsMissingGeneData,
                                         CatIsBreeding,
                                         InvalidLocation,
                                         InvalidLocationReward,
                                         LocationIsFull,
                                         CatLocationTimerNotExpired,
                                         LocationPopulationLocked,
                                         InvalidInventoryID,
                                         SellTooMany,
                                         SellDontOwn,
                                         SellNegative,
                                         AlreadyUpgradingInventory,
                                         AlreadyAtMaxInventoryLimit,
                                         InventoryUpgradeNotReadyYet,
                                         InventoryUpgradePopulationLocked,
                                         NoInventoryUpgradeTimerSet,
                                         ModifierDontOwn,
                                         InventoryFullCannotSendCat,
                                         NoCustomCatDataFound,
                                         AlreadyAtMaxUserGuestCats,
                                         NoValidCatGuestData,
                                         BalancingDataError,
                                         InvalidCat,
                                         AlreadyAtMaxCatPopulationLimit,
                                         MissingHash,
                                         MissingNonce,
                                         InvalidHash,
                                         InvalidUserXPLevel,
                                         InvalidUserXPLevelReward,
                                         UserLevelRewardAlreadyClaimed,
                                         UserNotHighEnoughLevelToClaimReward,
                                         UserNotHighEnoughLevelToPerformAction,
                                         InvalidItemsInPhoto,
                                         InvalidCatsInPhoto,
                                         InvalidItemBalancing,
                                         NotEnoughSoftCurrency,
                                         NotEnoughPremiumCurrency,
                                         NotEnoughCurrencyOrItemsForPurchase,
                                         CannotLaunchIVI,
                                         ConversationNotReached,
                                         EventEntryStillVotedOn};

// No code may stand both here and in ExpectedRefusals, or twice in either: the constructor
// registers a consumer for each entry, and the second registration would throw.
constexpr std::array SilentRefusals = {ConversationMissingConversationData, ConversationNotFound,
                                       ConversationRewardAlreadyClaimed, NUFKittenAlreadyRedeemed};

Task<ErrorResponses> ContinueSilently(std::shared_ptr<Request>) {
    co_await NextFrame();
    co_return ErrorResponses::Continue;
}

// A check that fails, or cannot be made, counts as no.
Task<bool> IsUnderMaintenance() {
    namespace BackEnd = Ombrel::Solvane::CoreObjectManager;
    // The check is sent with RequireAuth, so without an authenticated user it is not attempted.
    // The answer is then no, and the player sees the connection popup instead of the maintenance
    // one.
    const auto* users = BackEnd::GetService<Ombrel::Solvane::Services::UserService>();
    if (!users || !users->IsCurrentUserAuthenticated()) co_return false;

    using BackEndRequest = Ombrel::RequestManager::Request;
    BackEndRequest check("/maintenance/v1/status", BackEndRequest::Options::RequireAuth);
    // The player has already sat through one time-out, and whatever stalled that request is likely to stall this one.
    check.Timeout = MaintenanceCheckSeconds;
    const auto response = co_await BackEnd::ServerConnection()->PostAsync(std::move(check));
    // A reply without a usable "maintenance" value also counts as no.
    co_return response->SuccessData()["maintenance"].BoolOr(false);
}

}  // namespace

Event<>& RequestErrorHandler::OnLoggedInAgain() {
    return *s_loggedInAgain;
}

// The consumers capture this without owning it. They live in a member map and so go when the
// handler does, but a verdict that is still being awaited needs the handler alive, since the
// coroutines use its members after they resume.
RequestErrorHandler::RequestErrorHandler()
    : m_popups(MakeFlowErrorPopups()), m_connectionAnswer(std::make_shared<RetryPopupParams>()) {
    RegisterErrorConsumer(ExpiredSession, [this](auto request) { return ReLogIn(std::move(request)); });
    RegisterErrorConsumer(NotEnoughPhotoEnergy, [this](const auto&) { return OfferPhotoEnergy(); });
    for (const Error error : SilentRefusals) RegisterErrorConsumer(error, ContinueSilently);
    for (const Error error : ExpectedRefusals) {
        // The code is captured by value because the loop variable is gone by the time the consumer
        // runs. The HTTP status is read from the request at that time, so the popup gets the
        // status of the attempt that failed.
        RegisterErrorConsumer(error, [this, error](const auto& request) {
            return ShowRetryPopup(error, request->Transfer().status, false);
        });
    }
}

void RequestErrorHandler::RegisterErrorConsumer(Error error, ErrorConsumer consumer) {
    // The emplace leaves an existing entry as it is, so the first consumer stays in force when
    // this throws. The codes registered by the constructor are therefore taken from the start.
    if (!m_errorResponseHandlers.emplace(error, std::move(consumer)).second) {
        throw std::invalid_argument(Format("{0} already has an error consumer", error));
    }
}

// The order of the checks decides the verdict. A time-out or transport failure goes first, since
// there is no reply to judge; then a consumer for the code; then a code without one; and last the
// bare HTTP status. For example, a 404 without a code raises OnHTTPError with 404 and shows the
// popup, while a 200 without a code continues with no popup.
Task<ErrorResponses> RequestErrorHandler::HandleRequestErrors(std::shared_ptr<Request> request, bool didTimeOut) {
    if (didTimeOut || request->HadTransportFailure()) co_return co_await ShowNetworkError(true);

    const Error error = request->Status()->Error;
    const int httpStatus = request->Transfer().status;
    // A consumer takes the reply whatever its HTTP status, so OnHTTPError is not raised for it.
    // The iterator outlasts the wait even if more consumers are registered meanwhile, because
    // inserting into a std::map invalidates none.
    if (const auto consumer = m_errorResponseHandlers.find(error); consumer != m_errorResponseHandlers.end()) {
        co_return co_await consumer->second(request);
    }
    // A code outranks the status: a reply with both an unhandled code and status 500 is logged by
    // its code and raises no OnHTTPError.
    if (error != None) {
        Log::Warning(LogID::SERVER_API, "RequestErrorHandler - Received an unhandled error response: {0}", error);
    } else if (httpStatus >= 400) {
        OnHTTPError.Raise(httpStatus);
    } else {
        co_return ErrorResponses::Continue;
    }
    co_return co_await ShowRetryPopup(error, httpStatus, false);
}

Task<ErrorResponses> RequestErrorHandler::ExternalShowNetworkError() {
    co_return co_await ShowNetworkError(false);
}

// The maintenance check comes first and can delay the popup by about MaintenanceCheckSeconds when
// the server does not answer.
Task<ErrorResponses> RequestErrorHandler::ShowNetworkError(bool canGiveUp) {
    if (co_await IsUnderMaintenance()) {
        // The answer is not read afterwards: however this popup closes, the call is sent again. A
        // call that shares the popup therefore loses nothing by bringing params of its own.
        const auto params = std::make_shared<RetryPopupParams>();
        params->CanRetry = true;
        params->MessageStringKey = "error.server_in_maintenance";
        co_await m_popups->Show("RetryPopup", params, ShareIt, "ShowMaintenancePopup");
        co_return ErrorResponses::Retry;
    }
    // The popup shows the buttons of the call that opened it; any call that comes to share it reads the same answer.
    const auto answer = m_connectionAnswer;
    // A call that joins an open popup overwrites these two fields. The buttons do not change,
    // because ConnectionErrorPopup reads CanContinue on entry and keeps its own copy.
    answer->CanRetry = true;
    answer->CanContinue = canGiveUp;
    co_await m_popups->Show("ConnectionError", answer, ShareIt, "ShowConnectionErrorPopup");
    // The caller's own canGiveUp is tested as well as the answer, because the popup may have been
    // opened by another call. If a login shares it with an ordinary request and the player presses
    // Continue, the request gets Continue and the login still gets Retry.
    co_return canGiveUp && answer->UserSelectedContinue ? ErrorResponses::Continue : ErrorResponses::Retry;
}

Task<bool> RequestErrorHandler::OfferNewAccount() {
    const auto params = std::make_shared<RetryPopupParams>();
    params->TitleOverrideKey = "error.account_unknown_title";
    params->MessageStringKey = "error.account_unknown";
    params->ContinueTextOverrideKey = "error.start_anew";
    params->CanRetry = true;
    params->CanContinue = true;
    co_await m_popups->Show("RetryPopup", params, TakeNextTurn, "OfferNewAccount");
    // Closing the popup without pressing Continue gives false, which means trying the stored login
    // again.
    co_return params->UserSelectedContinue;
}

Task<ErrorResponses> RequestErrorHandler::ShowRetryPopup(Error error, int httpStatus, bool canRetry) {
    // Fresh params for each call, since these popups take turns and each needs an answer of its
    // own.
    const auto params = std::make_shared<RetryPopupParams>();
    params->Error = error;
    params->HTTPError = httpStatus;
    params->CanRetry = canRetry;
    params->CanContinue = true;
    co_await m_popups->Show("RetryPopup", params, TakeNextTurn, error == None ? "Error Handler Retry" : "Retry popup");
    // A popup that closes without an answer counts as Continue, so the request ends instead of
    // being repeated.
    co_return params->UserSelectedRetry ? ErrorResponses::Retry : ErrorResponses::Continue;
}

Task<ErrorResponses> RequestErrorHandler::ReLogIn(std::shared_ptr<Request> request) {
    // When logging in again does not help, doing so once more at once would go round in circles.
    const bool isTheReLogin = request->URL.ends_with("/users/relogin");
    // The exchange reads the mark and clears it in one step, and stands first so that it runs for
    // the re-login too. Expired replies in a row thus alternate: the first leads to a re-login and
    // sets the mark, the second clears it and shows the popup, and a third tries a re-login again.
    if (std::exchange(request->FollowsReLogin, false) || isTheReLogin) {
        co_await ExternalShowNetworkError();
        // A session that cannot be revived has been forgotten, as happens after many logins elsewhere.
        co_await GameContext::Instance()->OnlineServicesManager->RenewSolvaneSession();
        co_return ErrorResponses::Retry;
    }

    Log::Warning(LogID::ONLINE, "Invalid session. Attempting to re-login again");
    // Whether this worked is not checked here. If it did not, the next attempt finds the session
    // expired again and takes the branch above, because of the mark.
    co_await GameContext::Instance()->OnlineServicesManager->VOSKReLogin();
    OnLoggedInAgain().Raise();
    // The mark is kept on the request and not in the handler, so that other requests whose session
    // expired at the same time get their own first re-login.
    request->FollowsReLogin = true;
    co_return ErrorResponses::Retry;
}

// The request fails while the popup is open: its caller is not kept waiting for the refill.
Task<ErrorResponses> RequestErrorHandler::OfferPhotoEnergy() {
    // Opened without being awaited, so the refused action is not repeated after a refill and has
    // to be started again.
    m_popups->Open("RefillEnergy", std::make_shared<RefillEnergyParams>(EnergyType::Photo));
    co_await NextFrame();
    co_return ErrorResponses::Continue;
}

}  // namespace VOSK::Online
