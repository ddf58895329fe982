#pragma once

#include <optional>

#include "device/IWebView.h"

namespace Ombrel::Core {

/// A web page over the game, for as long as this object exists.
class WebView : public Tracked {
public:
    /// The hitbox is the share of the screen, in its top corner, where a touch closes the page.
    WebView(std::string closeText, bool useOverlayHitbox, std::optional<Vec2> landscapeHitboxScreenProportion = {},
            std::optional<Vec2> portraitHitboxScreenProportion = {});

    void Load(const std::string& url) { m_webview->Load(url); }
    void Show();
    void Hide() { m_webview->SetVisible(false); }

    /// Whether the latest load succeeded.
    bool Loaded() const { return m_loaded; }
    /// From the player's closing it until the next `Show`.
    bool Closed() const { return m_closed; }

    /// The platform's back key while the page shows, for an owner that decides what it does. Without one, the key
    /// closes the page.
    Event<>& BackKey() { return m_webview->OnBackKey; }

    /// With whether it succeeded.
    Event<bool> WebViewLoaded;
    Event<> WebViewClosed;

private:
    void OnWebViewLoaded();
    void OnWebViewError(const std::string& error);
    void OnWebViewClosed();

    std::unique_ptr<Device::IWebView> m_webview;
    bool m_loaded = false;
    bool m_closed = false;
};

}  // namespace Ombrel::Core
