/*
 * Shows the two error popups and writes the player's choice into the params object that the caller
 * holds. On entry each popup takes the params, clears the old answer and sets up its buttons; the
 * click methods then record the choice and close. RetryPopup also chooses its message from a key,
 * an error code or an HTTP status, and reports each showing to the crash reporter.
 * ConnectionErrorPopup has only to decide whether the call may be given up.
 */
#include "game/gameserver/requests/RetryPopup.h"

#include "device/ICrashReporter.h"
#include "engine/assets/Type.h"
#include "engine/base/Json.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "lib/backend/core/identity/User.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(RetryPopup)
VELMORA_TYPE(ConnectionErrorPopup)

namespace {

std::string Either(const std::string& key, std::string fallback) {
    return key.empty() ? fallback : key;
}

// Gives back a key and not a text: the translation is only tried, to learn whether the key has
// one.
std::string IfTranslated(const std::string& key, std::string fallback) {
    return LocalisationManager::Instance()->TryTranslate(key) ? key : fallback;
}

// A popup can appear before anyone has logged in, and "-" then takes the place of the number.
std::string PlayerID() {
    const auto online = GameContext::Instance()->OnlineServicesManager;
    return online && online->SolvaneUser() ? std::to_string(online->SolvaneUser()->SolvaneID) : "-";
}

Json ToJson(const RetryPopupParams& params) {
    return Json::Object{{"HTTPError", params.HTTPError},
                        {"Error", EnumValue(params.Error)},
                        {"CanRetry", params.CanRetry},
                        {"CanContinue", params.CanContinue},
                        {"MessageStringKey", params.MessageStringKey},
                        {"DebugMessageString", params.DebugMessageString},
                        {"TitleOverrideKey", params.TitleOverrideKey},
                        {"ContinueTextOverrideKey", params.ContinueTextOverrideKey},
                        {"UserSelectedRetry", params.UserSelectedRetry}};
}

}  // namespace

void RetryPopup::Describe(Type<RetryPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("titleText", &RetryPopup::m_titleText)
        .Required("errorText", &RetryPopup::m_errorText)
        .Required("subErrorText", &RetryPopup::m_subErrorText)
        .Required("continueButtonText", &RetryPopup::m_continueButtonText)
        .Required("retryButton", &RetryPopup::m_retryButton)
        .Required("continueButton", &RetryPopup::m_continueButton)
        .Method("RetryOnClick", &RetryPopup::RetryOnClick)
        .Method("ContinueOnClick", &RetryPopup::ContinueOnClick);
}

void RetryPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    m_enterParams = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    // Params that are missing or of another type are replaced by defaults. The popup then has no
    // message and only the Continue button, and its answer reaches nobody.
    if (!m_enterParams) m_enterParams = std::make_shared<EnterParams>();
    EnterParams& params = *m_enterParams;
    // Logged before the answers are cleared, so UserSelectedRetry appears as the params brought
    // it.
    Log::Info(LogID::UI, "RetryPopup launched with: {0}", ToJson(params).Dump());
    params.UserSelectedRetry = false;
    params.UserSelectedContinue = false;

    m_titleText->SetKey(Either(params.TitleOverrideKey, "error.popup_title"));
    m_continueButtonText->SetKey(Either(params.ContinueTextOverrideKey, "core.continue"));
    ShowMessage(params);
    ShowAndReportCode(params);
    m_retryButton->SetActive(params.CanRetry);
    // With neither button there would be no way out.
    m_continueButton->SetActive(params.CanContinue || !params.CanRetry);
}

void RetryPopup::RetryOnClick() {
    // Set before closing, because the caller reads the answer as soon as the popup is gone.
    if (m_enterParams) m_enterParams->UserSelectedRetry = true;
    ClosePopup();
}

void RetryPopup::ContinueOnClick() {
    if (m_enterParams) m_enterParams->UserSelectedContinue = true;
    ClosePopup();
}

// An explicit key wins over the error code, and the code over the HTTP status. With none of them
// the message is hidden and an error is logged, but the popup still opens.
void RetryPopup::ShowMessage(const EnterParams& params) const {
    const int code = EnumValue(params.Error);
    std::string key = params.MessageStringKey;
    if (key.empty() && code != 0) key = IfTranslated(Format("error.{0}", code), "error.1000");
    // Status 503, for example, uses "error.http.503" if that is translated and the general
    // "error.http" otherwise.
    if (key.empty() && params.HTTPError != 0)
        key = IfTranslated(Format("error.http.{0}", params.HTTPError), "error.http");
    if (key.empty()) Log::Error(LogID::UI, "RetryPopup launched with no Error code or HTTP error set");
    m_errorText->Object().SetActive(!key.empty());
    m_errorText->SetKey(key);
}

// Looks at the code and then the HTTP status, but not at MessageStringKey. A popup opened with
// only a message key, such as the maintenance one, is therefore reported as having no error code.
void RetryPopup::ShowAndReportCode(const EnterParams& params) const {
    auto& reporter = Device::ICrashReporter::Current();
    if (const int code = EnumValue(params.Error); code != 0) {
        m_subErrorText->SetText("error.subtext_with_code", PlayerID(), code);
        reporter.ReportNonFatal(Format("RetryPopup: {0} ({1})", code, EnumName(params.Error)));
    } else if (params.HTTPError != 0) {
        m_subErrorText->SetText("error.subtext_with_http", PlayerID(), params.HTTPError);
        reporter.ReportNonFatal(Format("RetryPopup: HTTP {0}", params.HTTPError));
    } else {
        m_subErrorText->SetText("error.subtext_no_code", PlayerID());
        reporter.ReportNonFatal("RetryPopup: No Error Code");
    }
}

void ConnectionErrorPopup::Describe(Type<ConnectionErrorPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("continueButton", &ConnectionErrorPopup::m_continueButton)
        .Method("ContinueOnClick", &ConnectionErrorPopup::ContinueOnClick);
}

void ConnectionErrorPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    m_enterParams = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    // The error handler passes the same params object each time, so without this a Continue from
    // an earlier popup would give up the next call as well.
    if (m_enterParams) m_enterParams->UserSelectedContinue = false;
    // Without params there is no Continue button, and the popup can only be closed.
    m_canContinue = m_enterParams && m_enterParams->CanContinue;
    m_continueButton->SetActive(m_canContinue);
}

void ConnectionErrorPopup::PerformCustomBackBehaviour() {
    if (m_canContinue) return ContinueOnClick();
    // Closing without an answer is read by the error handler as Retry.
    ClosePopup();
}

void ConnectionErrorPopup::ContinueOnClick() {
    if (m_enterParams) m_enterParams->UserSelectedContinue = true;
    ClosePopup();
}
