#include <algorithm>

#include <SDL.h>

#include "device/ILinks.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "engine/render/Window.h"

namespace Device {
namespace {

bool IsWebOrMail(std::string_view url) {
    const auto lower = Strings::ToLower(url);
    const bool hasControls = std::ranges::any_of(url, [](unsigned char c) { return c < ' '; });
    return !hasControls &&
           (lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("mailto:"));
}

/// Hands links to the desktop's own opener, as an argument and never through a shell. Without a visible window nobody
/// is there to look, so the link is only logged.
class DesktopLinks final : public ILinks {
public:
    bool Open(const std::string& url) override {
        if (!IsWebOrMail(url)) {
            Console::Warning("Refused to open a link that is neither a web nor a mail address");
            return false;
        }
        // A query may identify the player.
        Console::Info("Opening " + url.substr(0, url.find('?')));
        const auto* window = Window::Current();
        return !window || window->IsOffscreen() || SDL_OpenURL(url.c_str()) == 0;
    }
};

}  // namespace

ILinks& ILinks::Current() {
    static Resettable<DesktopLinks> links;
    return *links;
}

}  // namespace Device
