/*
 * Fetches a page over HTTP, reduces it to text with `PageText` and shows that as a dialog's face.
 * `Load` and `SetVisible` are independent: a page can arrive while the view is hidden. Replies and
 * buttons come back as the events `OnLoaded`, `OnError`, `OnClosed` and `OnBackKey`.
 */
#include "device/ILinks.h"
#include "device/IWebView.h"
#include "device/desktop/DesktopDialog.h"
#include "device/desktop/PageText.h"
#include "engine/net/Http.h"

namespace Device {
namespace {

/// The game carries no browser, so this shows a page's words, with a button that opens it in the desktop's browser.
class DesktopWebView final : public IWebView, public DesktopDialog {
public:
    explicit DesktopWebView(WebViewOptions options)
        : m_closeText(options.closeText.empty() ? "Close" : options.closeText) {
        // An empty page gives the dialog its buttons before anything is loaded.
        ShowPage({});
    }

    void Load(const std::string& url) override {
        constexpr float TimeoutSeconds = 30.0f;
        m_url = url;
        Http::Send({.url = url, .timeoutSeconds = TimeoutSeconds},
                   [self = Handle(this), url](const HttpResponse& response) {
                       // After loading A and then B, a late reply for A no longer matches `m_url`
                       // and is dropped. The handle covers a view destroyed meanwhile.
                       if (self && self->m_url == url) self->OnReply(response);
                   });
    }

    void SetVisible(bool visible) override { visible ? Open() : Close(); }

private:
    // The values are positions in the button list of `ShowPage`, so the two must change together.
    enum Button { CloseButton, BrowserButton };

    void OnReply(const HttpResponse& response) {
        if (response.result != HttpResponse::Result::Success) {
            ShowPage({.body = response.error});
            OnError.Raise(response.error);
            return;
        }
        ShowPage(PageText::FromHtml(response.body));
        OnLoaded.Raise();
    }

    void ShowPage(PageText page) {
        SetFace({std::move(page.title), std::move(page.body), {m_closeText, "Open in browser"}});
    }

    void Press(int button) override {
        if (button == BrowserButton) {
            ILinks::Current().Open(m_url);
        } else {
            CloseByPlayer();
        }
    }

    void CloseByPlayer() {
        Close();
        // Raised for the player's closing, not for `SetVisible(false)`.
        OnClosed.Raise();
    }

    void Dismiss() override {
        if (OnBackKey.HasSubscribers()) {
            // The listener may destroy this view.
            OnBackKey.Raise();
            return;
        }
        CloseByPlayer();
    }

    std::string m_closeText;
    std::string m_url;
};

}  // namespace

std::unique_ptr<IWebView> IWebView::Create(WebViewOptions options) {
    return std::make_unique<DesktopWebView>(std::move(options));
}

}  // namespace Device
