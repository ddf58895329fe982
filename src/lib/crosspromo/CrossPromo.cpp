/*
 * Fetches one promotion per start and shows its page in a web view over the game. On the first
 * frame the saved id and close time go into the request URL, and the coroutine in m_fetch awaits
 * the reply and creates a hidden view. The load event then shows the view, and a close event on a
 * shown page stores the id and time for the next request. Back, Stop and destruction go through
 * Hide instead, which drops the view and saves nothing.
 */
#include "lib/crosspromo/CrossPromo.h"

#include <cmath>

#include "device/DeviceProfile.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/Rendering.h"
#include "lib/backend/core/SolvaneManager.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/logging/Log.h"
#include "lib/core/platform/Parameters.h"
#include "lib/core/platform/SystemLanguage.h"
#include "lib/storage/DefaultSave.h"

VELMORA_TYPE(Ombrel::CrossPromo::CrossPromoConfig)
VELMORA_TYPE(Ombrel::CrossPromo::CrossPromo)

namespace Ombrel::CrossPromo {
namespace {

inline constexpr LogCategory CROSS_PROMO{"CrossPromo"};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// beyond ASCII have where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void CrossPromoConfig::Describe(Type<CrossPromoConfig>& type) {
    type.Optional("UrlBase", &CrossPromoConfig::UrlBase)
        .Optional("UrlOptions", &CrossPromoConfig::UrlOptions)
        .Optional("BackButtonCloses", &CrossPromoConfig::BackButtonCloses);
}

void CrossPromoConfig::SetLanguage(std::string_view language) {
    m_currentLanguage = Lower(std::string(language));
}

// The device language is looked up only while none is set, then kept for later calls. A configured
// UrlBase wins over the back end's host.
std::string CrossPromoConfig::GetUrl(int previousPromo, int64_t secondsSinceLast) {
    if (m_currentLanguage.empty()) {
        SetLanguage(Core::SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(Core::CurrentSystemLanguage()));
    }
    std::string base = UrlBase;
    if (base.empty() && Solvane::SolvaneManager::Exists()) {
        base = Solvane::SolvaneManager::Instance()->GetServerURL() + std::string(CrossPromo::ServicePath);
    }
    namespace Parameters = Core::Parameters;
    const PixelSize screen = Rendering::ScreenSize();
    // The short name completes the query key that the base ends in, so it must come directly
    // before UrlOptions, which starts with "&". The arguments fill the placeholders by position: a
    // 1080 by 1920 screen becomes "resolution=1080x1920".
    const std::string url =
        base + Parameters::AppShortName() +
        Format(UrlOptions, Parameters::SessionCount(), previousPromo, Strings::UrlEncode(Parameters::OS()),
               Strings::UrlEncode(Device::DeviceProfile::Current().model), Strings::UrlEncode(Parameters::AppVersion()),
               screen.width, screen.height, secondsSinceLast, Strings::UrlEncode(Parameters::OsVersion()),
               Parameters::Locale(), m_currentLanguage);
    Log::Info(CROSS_PROMO, "CrossPromo: url={0}", url);
    return url;
}

void CrossPromo::Describe(Type<CrossPromo>&) {}

// Dividing as a double keeps the fraction for rounding: 10.5 seconds' worth of ticks gives 11.
int64_t CrossPromo::GetCurrentTime() {
    return std::llround(static_cast<double>(Clock::UtcTicks() - Clock::UnixEpochTicks) / Clock::TicksPerSecond);
}

void CrossPromo::OnFirstFrame() {
    if (Core::Parameters::AppShortName().empty()) {
        Log::Error(CROSS_PROMO,
                   "Parameters.AppShortName not set for this project! CrossPromo will not work until this is fixed.");
        return;
    }
    auto* save = Core::KVS::DefaultSave::Instance();
    PreviousPromo = save->GetInt(LastIdKey, 0);
    // With no saved time the default 0 makes this the whole span since 1970, not zero.
    DiffTime = GetCurrentTime() - save->GetLong(LastTimeKey, 0);
    const auto config = Core::ConfigManager::Instance()->GetConfig<CrossPromoConfig>();
    if (!config) {
        Log::Error(CROSS_PROMO, "Cross promo config not found. Add the cross promo config to the build config");
        return;
    }
    m_backBtnCloses = config->BackButtonCloses;
    // Kept in a member so that OnDestroy can cancel a request still under way.
    m_fetch = OpenWebLink(config->GetUrl(PreviousPromo, DiffTime));
}

// Each unusable reply ends the coroutine before a view exists: a transfer error, an empty body, a
// missing ResponseObject, an id that is not a number, or no URL.
Task<> CrossPromo::OpenWebLink(std::string url) {
    const auto transfer = Http::Send({.url = std::move(url), .timeoutSeconds = 30});
    co_await WaitUntil([transfer] { return transfer->IsDone(); });
    const HttpResponse& response = transfer->Response();
    if (!response.error.empty()) {
        Log::Error(CROSS_PROMO, response.error);
        co_return;
    }
    if (response.body.empty()) co_return;
    const Json reply = Json::Parse(response.body);
    if (!reply.IsObject()) co_return;
    const Json& promo = reply["ResponseObject"];
    if (!promo.IsObject() || !promo["id"].IsNumber()) co_return;
    if (promo["url"].IsString()) m_lastPromoUrl = promo["url"].AsString();
    if (m_lastPromoUrl.empty()) co_return;
    m_lastPromoId = promo["id"].AsInt();

    m_webView = std::make_unique<Core::WebView>("", false);
    // The handlers are subscribed before Load so that no event of this page can come too early for
    // them.
    m_webView->WebViewLoaded.Subscribe(this, &CrossPromo::OnPageLoaded);
    m_webView->WebViewClosed.Subscribe(this, &CrossPromo::OnPageClosed);
    m_webView->BackKey().Subscribe(this, &CrossPromo::OnBackKey);
    m_webView->Load(m_lastPromoUrl);
    Log::Info(CROSS_PROMO, "Loading CrossPromo {0}", m_lastPromoId);
    m_shown = false;
}

// The m_shown test ignores further load events once the page is up.
void CrossPromo::OnPageLoaded(bool success) {
    // A page that failed stays hidden.
    if (!success || m_paused || m_shown || !m_webView) return;
    m_webView->Show();
    m_shown = true;
}

// Hide clears m_shown, so a close event after it stores nothing.
void CrossPromo::OnPageClosed() {
    if (!m_shown) return;
    Hide();
    // The promotion was seen and closed by the player: the service rotates past it next time.
    auto* save = Core::KVS::DefaultSave::Instance();
    save->SetInt(LastIdKey, m_lastPromoId);
    save->SetLong(LastTimeKey, GetCurrentTime());
}

// Works without a view too, so callers need not check first.
void CrossPromo::Hide() {
    if (m_webView) m_webView->Hide();
    m_shown = false;
    m_webView.reset();
}

void CrossPromo::Stop() {
    Hide();
}

void CrossPromo::OnDestroy() {
    // Cancelled before Hide, so that the fetch cannot create a new view afterwards.
    m_fetch.Cancel();
    Hide();
    BaseSingleton::OnDestroy();
}

void CrossPromo::OnBackKey() {
    // The back key closes the page without counting it as seen.
    if (m_backBtnCloses) Hide();
}

void CrossPromo::OnUpdate() {
    // While the page loads the back key reaches the game.
    if (m_webView && Input::WasBackPressed()) OnBackKey();
}

}  // namespace Ombrel::CrossPromo
