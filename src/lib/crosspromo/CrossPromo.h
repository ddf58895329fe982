#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/async/Task.h"
#include "lib/core/Singleton.h"
#include "lib/core/platform/WebView.h"

namespace Ombrel::CrossPromo {

/// Where the promotion service is asked, and how.
class CrossPromoConfig : public Asset {
public:
    static void Describe(Type<CrossPromoConfig>& type);

    /// The request for the running game: which promotion came last, and how long ago it was closed.
    std::string GetUrl(int previousPromo, int64_t secondsSinceLast);
    /// Lower-cased; the device's own language when none was set.
    void SetLanguage(std::string_view language);

    /// Ends in the query key for the requesting game. Empty: the back end's own host with the service's path.
    std::string UrlBase;
    std::string UrlOptions =
        "&sessions={0}&last_id={1}&platform={2}&hardware={3}&version={4}&resolution={5}x{6}&seconds_since_last={7}"
        "&os_version={8}&locale={9}&xpromo_version=2&language={10}";
    bool BackButtonCloses = true;

private:
    std::string m_currentLanguage;
};

/// Shows, once a start, the page of another of the maker's games that the promotion service picks for the player,
/// over the game. The promotion last closed, and when, go with the next request, so that the service can rotate them.
class CrossPromo : public Core::Singleton<CrossPromo> {
public:
    static void Describe(Type<CrossPromo>& type);

    /// Save keys: the promotion that the player last closed, and when.
    static constexpr std::string_view LastIdKey = "xp:li";
    static constexpr std::string_view LastTimeKey = "xp:lt";
    /// The back end's path for promotions.
    static constexpr std::string_view ServicePath = "/services/xpromo/xpromo/?games[]=";

    /// Seconds since 1970, rounded to the nearest.
    static int64_t GetCurrentTime();

    void Stop();
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool Ready() const { return m_webView != nullptr; }
    bool Shown() const { return m_shown; }

    int PreviousPromo = 0;
    int64_t DiffTime = 0;

private:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;
    Task<> OpenWebLink(std::string url);
    void OnPageLoaded(bool success);
    void OnPageClosed();
    /// The back key: the page goes and nothing is stored, unless the configuration keeps the page.
    void OnBackKey();
    void Hide();

    bool m_paused = false, m_shown = false;
    std::unique_ptr<Core::WebView> m_webView;
    int m_lastPromoId = 0;
    std::string m_lastPromoUrl;
    bool m_backBtnCloses = true;
    Task<> m_fetch;
};

}  // namespace Ombrel::CrossPromo
