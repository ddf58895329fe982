/*
 * Wraps the platform's web view: the constructor creates it and subscribes to its events, and each
 * handler records the new state before it raises this class's own event, so a listener that asks
 * `Loaded` or `Closed` gets the new answer.
 */
#include "lib/core/platform/WebView.h"

#include "lib/core/logging/Log.h"
#include "lib/core/platform/ScreenUtils.h"

namespace Ombrel::Core {

constexpr LogCategory WebViewCategory{"WebView"};

WebView::WebView(std::string closeText, bool useOverlayHitbox, std::optional<Vec2> landscapeHitboxScreenProportion,
                 std::optional<Vec2> portraitHitboxScreenProportion) {
    // The shape is read once, here, and a later rotation does not change the choice. Equal sides,
    // or no window (0 by 0), count as portrait.
    const bool landscape = ScreenUtils::NativeHeight() < ScreenUtils::NativeWidth();
    const auto hitbox = landscape ? landscapeHitboxScreenProportion.value_or(Vec2(0.25f, 0.5f))
                                  : portraitHitboxScreenProportion.value_or(Vec2(1.0f, 1.0f / 3));
    m_webview = Device::IWebView::Create({std::move(closeText), useOverlayHitbox, hitbox});
    m_webview->OnLoaded.Subscribe(this, &WebView::OnWebViewLoaded);
    m_webview->OnError.Subscribe(this, &WebView::OnWebViewError);
    m_webview->OnClosed.Subscribe(this, &WebView::OnWebViewClosed);
}

void WebView::Show() {
    // The player's closing sets this flag and `Hide` does not, so the two can be told apart.
    m_closed = false;
    m_webview->SetVisible(true);
}

void WebView::OnWebViewLoaded() {
    Log::Info(WebViewCategory, "OnWebViewLoaded");
    m_loaded = true;
    WebViewLoaded.Raise(true);
}

void WebView::OnWebViewError(const std::string& error) {
    Log::Info(WebViewCategory, "OnWebViewError:{0}", error);
    m_loaded = false;
    WebViewLoaded.Raise(false);
}

void WebView::OnWebViewClosed() {
    Log::Info(WebViewCategory, "OnWebViewClosed");
    m_closed = true;
    WebViewClosed.Raise();
}

}  // namespace Ombrel::Core
