#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Maths.h"

namespace Device {

struct WebViewOptions {
    std::string closeText;
    /// The page draws its own close button in the top right corner, and a touch on this share of the screen closes it.
    bool useOverlayHitbox = false;
    Vec2 hitboxProportion{};
};

/// A web page over the game. It goes when this object does.
class IWebView {
public:
    static std::unique_ptr<IWebView> Create(WebViewOptions options);
    virtual ~IWebView() = default;

    virtual void Load(const std::string& url) = 0;
    virtual void SetVisible(bool visible) = 0;

    Event<> OnLoaded;
    Event<std::string> OnError;
    /// The player closed the page with its own control, or with the back key when nothing listens to `OnBackKey`.
    Event<> OnClosed;
    /// The platform's back key while the page shows. An owner that listens decides what it does; the page stays.
    Event<> OnBackKey;
};

}  // namespace Device
